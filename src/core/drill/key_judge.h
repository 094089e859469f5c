#pragma once
#include <QString>
#include <QStringList>

#include "core/drill/question.h"
#include "core/keyboard/hint_table.h"
#include "core/keyboard/key_stroke.h"

// How a key is judged: one judge per input mode. It takes whole strokes, and tells what
// it expects next (for the hint and the record) and how far the question has come.
class KeyJudge {
public:
    struct Verdict {
        bool right = false;
        // The key the record notes the press under: the key asked (a miss, or a right key
        // in a mode where only one is right), or the key typed where several spellings are
        // right. Empty: nothing to note.
        QString key;
        bool questionDone = false;  // the question has been typed to its end
    };

    virtual ~KeyJudge() = default;
    // A new question; what it types comes from `question.typed`.
    virtual void begin(const Question& question) = 0;
    // A stroke that typed a character other than a space.
    virtual Verdict judge(const KeyStroke& stroke) = 0;
    // The key expected now, as the record names it ("A", "か", in romaji "K"); empty when
    // nothing is asked.
    virtual QString expectedKey() const = 0;
    // Where the expected key is, its finger, and the Shift to hold with it if any.
    virtual KanaHint hint() const = 0;
    // Shift goes with the expected key (a second ring on the Shift key).
    virtual bool shiftNeeded() const = 0;
    // Characters of the question's typed text done; the line marks the shown text's
    // characters they make (Question::shownDone).
    virtual int done() const = 0;
    // The key pressed, as the record names it among the keys pressed instead.
    virtual QString pressedName(const KeyStroke& stroke) const = 0;
    // A spelling guide under the line (romaji): the keys typed and the rest; both empty:
    // none.
    virtual QString guideTyped() const { return {}; }
    virtual QString guideRest() const { return {}; }
    // The spellings a guide shows first, changed while the drill runs.
    virtual void setPreferredSpellings(const QStringList&) {}
};
