/*
 * Judges romaji typing key by key by feeding each folded key to a RomajiWord, which holds the
 * progress through the question. begin() replaces that word for each question; the expected key,
 * the hint and the Shift flag are read from it, so they follow the spelling taken so far.
 */
#include "core/plans/romaji_judge.h"

#include <utility>

#include "core/romaji/romaji_table.h"

RomajiJudge::RomajiJudge(QStringList preferredSpellings) : preferred_(std::move(preferredSpellings)) {}

void RomajiJudge::begin(const Question& question) { word_ = RomajiWord(question.typed, preferred_); }

KeyJudge::Verdict RomajiJudge::judge(const KeyStroke& stroke) {
    Verdict v;
    const QChar key = RomajiTable::foldKey(stroke.ch);
    // The order matters: feed() is reached only with a real key and an unfinished word.
    if (key.isNull() || word_.finished() || !word_.feed(key)) {
        // The key the guide asks for.
        v.key = expectedKey();
        return v;
    }
    // Right on the learner's own path: the key they typed is the key that was asked.
    v.right = true;
    v.key = QString(key.toUpper());
    v.questionDone = word_.finished();
    return v;
}

QString RomajiJudge::expectedKey() const {
    const QChar next = word_.expectedKey();
    return next.isNull() ? QString() : QString(next.toUpper());
}

KanaHint RomajiJudge::hint() const { return alphanumericHintFor(word_.expectedKey()); }

bool RomajiJudge::shiftNeeded() const {
    const QChar next = word_.expectedKey();
    return !next.isNull() && alphanumericHintFor(next).shift.finger != Finger::None;
}

QString RomajiJudge::pressedName(const KeyStroke& stroke) const {
    QChar seen = stroke.typedIn(InputMode::Romaji).toUpper();
    if (seen.isNull()) seen = stroke.ch.toUpper();
    return seen.isNull() ? QString() : QString(seen);
}

// Both are updated: the word for the question under way, the kept list for those begin() builds
// later.
void RomajiJudge::setPreferredSpellings(const QStringList& spellings) {
    preferred_ = spellings;
    word_.setPreferences(spellings);
}
