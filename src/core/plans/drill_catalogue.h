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
    bool weak = false;      // にがて練習, of no level (0)
    int questions = 0;      // of one drill; にがて: as its questions come out
    int targetSeconds = 0;  // 0: no target
    QString targetText;     // "目標　６０秒"; empty: none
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
// にがて練習 in `mode` aimed at `focus`, the keys named as the record names them
// (romaji: letters).
Drill weakDrill(InputMode mode, const QStringList& focus);
