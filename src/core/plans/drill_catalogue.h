#pragma once
#include <QString>
#include <QStringList>
#include <QStringView>
#include <memory>
#include <span>

#include "core/drill/drill.h"

// Every drill the program offers, as stored and shown: the drills of each level and
// mode, and each mode's にがて drill.
struct DrillEntry {
    QString id;  // the stored drill id
    int level = 0;
    InputMode mode = InputMode::Alphanumeric;
    bool weak = false;  // にがて練習, of no level (0)
    // 文章練習, of no level: -1 here, 0 in the record; ranked by characters a minute.
    bool sentences = false;
    int timeLimitSeconds = 0;  // a sentence drill of a fixed time
    int questions = 0;         // of one drill; にがて: as its questions come out
    int targetSeconds = 0;     // 0: no target
    QString targetText;        // "目標　６０秒"; empty: none
    // The chart the record window draws it on: drills of one chart share its target
    // (a level's 英数 and カナ drills; its ローマ字 drill has a chart of its own).
    QString chart;

    QString countText() const { return QStringLiteral("/") + QString::number(questions); }
};

std::span<const DrillEntry> drillEntries();
const DrillEntry* drillEntry(QStringView id);
// The level's drill in `mode`; null outside 0..3.
const DrillEntry* levelDrillEntry(int levelIndex, InputMode mode);
// The にがて drill of `mode`.
const DrillEntry& weakDrillEntry(InputMode mode);
// Drills whose ids are made as they are needed, known by how their ids begin: each mode's
// course of lessons (LessonAbc01 …: the prefix, then the lesson's number), all of a
// family on one chart.
struct DrillFamily {
    QString prefix;  // "LessonAbc"
    InputMode mode = InputMode::Alphanumeric;
    QString chart;       // 「はじめてコース（英数）」
    QString memberName;  // 「レッスン」: a member reads 「レッスン 3」
};
std::span<const DrillFamily> drillFamilies();
// The family whose prefix `id` begins with, followed by digits alone (the member's number,
// put in `number`); null for any other id.
const DrillFamily* drillFamilyOf(QStringView id, int* number = nullptr);
// A drill as the record lists it, where a level's name stood: 「ド素人」, 「にがて練習」,
// 「レッスン 3」, 「文章練習 5文」; any other drill by its level.
QString drillKindName(QStringView id, int level, bool weak);

// The id of a drill the record kept before drills had ids, from what it kept instead.
QString drillIdOf(int level, InputMode mode, bool weak);

// The level's drill in a mode, read from its entry; empty or 0 outside 0..3.
QString drillId(int levelIndex, InputMode mode);        // "OneAbc"
QString questionCount(int levelIndex, InputMode mode);  // "/46"
int targetSeconds(int levelIndex, InputMode mode);
QString targetText(int levelIndex, InputMode mode);  // "目標　１１０秒"

// The drill the practice window starts at `levelIndex` in `mode`.
Drill levelDrill(int levelIndex, InputMode mode);
// The judge every drill of `mode` uses.
std::unique_ptr<KeyJudge> modeJudge(InputMode mode, const JudgeOptions& options);
// 文章練習: the lengths offered, in order: 5 and 10 sentences, 1, 3 and 5 minutes.
struct SentenceLength {
    int sentences = 0;  // 0: a drill of a fixed time
    int seconds = 0;    // 0: a drill of a number of sentences
    QString name;       // as the choice reads: 「5文」, 「3分」
};
std::span<const SentenceLength> sentenceLengths();
// The drill id of a sentence drill ("SentenceKana5", "SentenceRomaji3Min"); empty in 英数
// or for a length not offered.
QString sentenceDrillId(InputMode mode, int lengthIndex);
// The sentence drill of `mode` (カナ, ローマ字) and length; it asks nothing in 英数.
Drill sentenceDrill(InputMode mode, int lengthIndex);

// にがて練習 in `mode` aimed at `focus`, the keys named as the record names them
// (romaji: letters).
Drill weakDrill(InputMode mode, const QStringList& focus);
