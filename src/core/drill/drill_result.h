#pragma once
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>

#include "core/keyboard/input_mode.h"

// One key of a finished drill, named as the learner saw it on the question line.
struct KeyTally {
    QString key;
    int asked = 0;                      // questions on this key (each ends with one right press)
    int missed = 0;                     // wrong presses while this key was expected
    QMap<QString, int> pressedInstead;  // what was pressed instead, and how often
    int timed = 0;                      // right presses with a time (pauses left out)
    qint64 totalMs = 0;                 // their times added up

    double meanMs() const { return timed > 0 ? double(totalMs) / timed : 0.0; }

    friend bool operator==(const KeyTally&, const KeyTally&) = default;
};

// A finished drill as the record keeps it.
struct DrillResult {
    QDateTime when;
    QString drill;  // the drill's id, as the catalogue names it (OneAbc, WeakKana, ...)
    int level = 0;  // 0..3
    InputMode mode = InputMode::Alphanumeric;
    int seconds = 0;
    int misses = 0;
    bool ranked = false;  // counted for the best times (at most 5 misses)
    // A にがて drill, aimed at the weak keys: never ranked, and its level means nothing (0).
    bool weak = false;
    QList<KeyTally> keys;  // in the order first asked
    // Every key pressed right: in ローマ字 each letter, in カナ each physical key (゛ and ゜
    // too), a key pressed with Shift counted once.
    int rightKeys = 0;
    // The drill's time to the millisecond: from the clock's start to the last key.
    qint64 elapsedMs = 0;
    // Characters of the shown text done; only drills of sentences count them (0 elsewhere).
    int characters = 0;

    // A wait longer than this is a pause, not slowness: the press counts, its time does not.
    static constexpr int PauseMs = 3000;

    // For whoever judges the keys of a drill.
    // A right press of `key`. `elapsedMs` is how long the key was awaited: from the
    // previous right press of the drill (whatever misses came between), or from the
    // question's appearing for the first key of a question. Give it whenever the clock
    // is known; the untimed form is for callers that have none (the press counts, its
    // time does not). A negative time or one over PauseMs is not counted either.
    void noteRight(const QString& key);
    void noteRight(const QString& key, qint64 elapsedMs);
    void noteMiss(const QString& key, const QString& pressed);
    const KeyTally* tally(const QString& key) const;

    friend bool operator==(const DrillResult&, const DrillResult&) = default;

private:
    KeyTally& tallyFor(const QString& key);
};
