#pragma once
#include <QString>
#include <array>
#include <optional>

#include "core/drill/drill_measures.h"

#include "core/keyboard/hint_table.h"
#include "core/keyboard/input_mode.h"

// How a slot of the question line is drawn.
enum class SlotMark { Plain, Current, Done };

struct QuestionSlot {
    QString text;
    SlotMark mark = SlotMark::Plain;
    bool operator==(const QuestionSlot&) const = default;
};

// The level column, the lamps, the best times and the window title.
struct LevelDisplay {
    int level = -1;              // the highlighted level; -1 for none
    std::array<bool, 4> open{};  // which level labels are enabled
    // Each mode's drill of the level is under its target, by the mode's lamp:
    // LED1 英数, LED2 カナ, LED3 ローマ字.
    std::array<bool, 3> modeCleared{};
    QString targetText;  // empty: left as it was
    QString title;
    std::array<QString, 3> rankTexts;
    bool operator==(const LevelDisplay&) const = default;
};

// A question with a reading (a sentence): its text and reading, and how many
// characters of each are typed. Empty text: none is asked.
struct SentenceDisplay {
    QString text;
    int textDone = 0;
    QString reading;
    int readingDone = 0;
    bool operator==(const SentenceDisplay&) const = default;
};

// Everything the practice window shows of a drill; the window draws this and
// nothing else.
struct DrillDisplay {
    std::array<QuestionSlot, 17> line;  // slots 1..16; 0 unused
    bool missMark = false;
    int answered = 0;                            // MondaiKazuLabel
    QString countText = QStringLiteral("/100");  // KazuLabel
    int misses = 0;                              // MissLabel
    QString time;                                // TimeLabel
    bool commandsEnabled = true;                 // the seven command buttons
    bool helpEnabled = true;                     // HelpBtn, also off while a drill runs
    InputMode mode = InputMode::Alphanumeric;
    bool ring = false;       // MaruImage on the key
    HintSpot spot;           // where, and the finger lit (none: no finger)
    bool shiftRing = false;  // MaruImage2 on Shift
    QString note;            // under the question line; empty: hidden
    // Romaji mode: the spelling of the question as the learner is typing it, the keys
    // typed and those left (RomajiGuide, under the question line); both empty: hidden.
    QString guideTyped;
    QString guideRest;
    HintSpot shiftSpot;  // the Shift on the other hand, and its little finger
    SentenceDisplay sentence;
    // The last drill's measures, under the time from the result sequence until the next
    // drill; none: hidden.
    std::optional<DrillMeasures> measures;
    bool measuresBefore = false;  // idle again: they are the drill before's (前回)
    LevelDisplay level;
    bool operator==(const DrillDisplay&) const = default;
};
