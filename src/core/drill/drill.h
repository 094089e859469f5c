#pragma once
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "core/drill/drill_result.h"
#include "core/drill/key_judge.h"
#include "core/drill/question_source.h"
#include "core/keyboard/input_mode.h"

// What a judge may be told before a drill: the learner's choices that change how it
// guides.
struct JudgeOptions {
    QStringList preferredSpellings;  // the romaji guide shows these first
};

// A drill as a value: which it is, how it is kept, what asks its questions and what
// judges its keys. The catalogue (core/plans/drill_catalogue.h) makes them.
struct Drill {
    QString id;  // as stored: OneAbc, WordKana30, OneRomaji, ...; にがて: WeakAbc, ...
    InputMode mode = InputMode::Alphanumeric;
    int level = 0;       // as the record keeps it: 0..3, and 0 for a drill of no level
    bool weak = false;   // にがて練習: a kind of its own in the record
    bool ranked = true;  // its time may enter the best times
    QString note;        // shown under the question line while it runs; empty: none
    QString countText;   // its questions, shown before it starts: \"/46\"; empty: not known
    // Ends when its clock reaches this, in the middle of a question if need be; 0: at
    // the end of its last question.
    int timeLimitSeconds = 0;
    // Counts the characters of the text typed and is ranked by characters a minute,
    // the most first, rather than by its time.
    bool rankedByCharacters = false;
    std::function<std::unique_ptr<QuestionSource>()> makeSource;
    std::function<std::unique_ptr<KeyJudge>(const JudgeOptions&)> makeJudge;

    // The record's row for it, before any key.
    DrillResult newResult() const {
        DrillResult r;
        r.drill = id;
        r.level = level;
        r.mode = mode;
        r.weak = weak;
        return r;
    }
};
