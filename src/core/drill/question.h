#pragma once
#include <QString>

// One question of a drill: what the question line shows and what is typed for it. For
// every drill today the two are the same text; a sentence shows its kanji and is typed
// by its reading.
struct Question {
    QString shown;
    QString typed;
    // A key asked on its own: shown in the middle of the line, never marked as typed.
    bool keyAlone = false;
    bool operator==(const Question&) const = default;
};
