#include "core/plans/kana_judge.h"

#include "core/keyboard/jis_keyboard.h"
#include "core/plans/key_character.h"
#include "core/plans/question_file.h"

void KanaJudge::begin(const Question& question) {
    kana_ = question.typed;
    done_ = 0;
}

QChar KanaJudge::kana() const { return done_ < kana_.size() ? kana_.at(done_) : QChar(); }

QString KanaJudge::key() const {
    const QChar k = kana().isNull() ? QChar() : kanaKeyFor(kana());
    return k.isNull() ? QString() : QString(k);
}

bool KanaJudge::shiftNeeded() const { return !kana().isNull() && needsShift(QString(kana())); }

KeyJudge::Verdict KanaJudge::judge(const KeyStroke& stroke) {
    Verdict v;
    v.key = expectedKey();
    if (kana().isNull()) return v;
    // The stroke held with a modifier: the character Shift produces depends on the
    // layout; the key and the modifiers held do not.
    const bool held = stroke.shift & (ssShift | ssAlt | ssCtrl);
    const QString k = key();
    if (shiftNeeded()) {
        v.right = stroke.shift == ssShift && stroke.key && k.size() == 1 &&
                  jisKeyForDrillKey(k.at(0), InputMode::Kana) == stroke.key;
    } else if (held && stroke.vk != 0) {
        // A modifier is only right on a kana that needs Shift.
        v.right = false;
    } else {
        v.right = k.size() == 1 && sameKeyCharacter(stroke.ch, k.at(0)) && onKanaKey(stroke);
    }
    if (v.right) ++done_;
    v.questionDone = v.right && done_ >= kana_.size();
    return v;
}

// The yen key (ー) and the ro key (ろ) both type a backslash: only the key that carries
// the kana asked is right.
bool KanaJudge::onKanaKey(const KeyStroke& stroke) const {
    const KanaStroke wanted = kanaStroke(kana());
    if (!wanted.key || wanted.key->alphanumeric != u'\\') return true;
    return stroke.key == wanted.key;
}

QString KanaJudge::expectedKey() const { return kana().isNull() ? QString() : QString(kana()); }

KanaHint KanaJudge::hint() const {
    KanaHint hint{hintSpotFor(key(), InputMode::Kana), {}};
    // A kana knows its own key where its key character is shared (ー and ろ).
    if (!kana().isNull()) {
        const KanaHint own = kanaHintFor(kana());
        if (own.key.finger != Finger::None) hint.key = own.key;
    }
    if (shiftNeeded()) hint.shift = shiftHintFor(key(), InputMode::Kana);
    return hint;
}

QString KanaJudge::pressedName(const KeyStroke& stroke) const {
    // Named by its kana, the small one where Shift makes one, from the keyboard table;
    // a key the table does not know, as the character it typed.
    QChar seen = stroke.typedIn(InputMode::Kana);
    if (seen.isNull() && stroke.key && stroke.key->kanaPlain) seen = QChar(stroke.key->kanaPlain);
    if (seen.isNull()) seen = stroke.ch;
    return seen.isNull() ? QString() : QString(seen);
}
