#include "core/plans/alphanumeric_judge.h"

#include "core/plans/key_character.h"

void AlphanumericJudge::begin(const Question& question) {
    keys_ = question.typed;
    done_ = 0;
}

KeyJudge::Verdict AlphanumericJudge::judge(const KeyStroke& stroke) {
    Verdict v;
    v.key = expectedKey();
    if (done_ >= keys_.size()) return v;
    v.right = sameKeyCharacter(stroke.ch, keys_.at(done_));
    if (v.right) ++done_;
    v.questionDone = v.right && done_ >= keys_.size();
    return v;
}

QString AlphanumericJudge::expectedKey() const {
    return done_ < keys_.size() ? QString(keys_.at(done_)).toUpper() : QString();
}

KanaHint AlphanumericJudge::hint() const {
    const QString key = done_ < keys_.size() ? QString(keys_.at(done_)) : QString();
    return {hintSpotFor(key, InputMode::Alphanumeric), {}};
}

QString AlphanumericJudge::pressedName(const KeyStroke& stroke) const {
    // What the key types on a JIS keyboard, from the keyboard table: the layout's
    // character of a shifted key varies. A key the table does not know: as it typed.
    QChar seen = stroke.typedIn(InputMode::Alphanumeric).toUpper();
    if (seen.isNull()) seen = stroke.ch.toUpper();
    return seen.isNull() ? QString() : QString(seen);
}
