#pragma once
#include <QString>
#include <array>
#include <cstdint>

class TIniGT;

enum class TInputMode { Roma, Kana };

// The program's current level: 0 Sirouto, 1 Syodan, 2 Sihan, 3 Meijin.
extern std::uint8_t LevelIndex;

// One row of the level table: the only home of drill ids, texts, targets and counts.
struct LevelInfo {
    QString name;           // "ド素人", "初 段", ...
    QString description;    // shown in the window title
    QString targetText;     // "目標　６０秒"
    int targetSeconds;
    QString countRoma;      // "/46"
    QString countKana;      // "/45"
    QString drillRoma;      // "OneAbc"
    QString drillKana;      // "OneKana"
};

constexpr int LevelCount = 4;
const LevelInfo& levelInfo(int levelIndex);  // levelIndex 0..3
bool isValidLevel(int levelIndex);
QString drillId(int levelIndex, TInputMode mode);  // empty outside 0..3

// The best times of one drill from section Ranking (default 0).
std::array<int, 3> readBestTimes(const TIniGT& ini, const QString& drill);
// "_1" time strictly between 0 and the level's target.
bool isModeCleared(const TIniGT& ini, int levelIndex, TInputMode mode);

// The cleared rank (0..3) and which level labels are open.
struct LevelProgress {
    std::array<bool, 4> open{};  // open[0] always true
    int rank = 0;
};
LevelProgress evaluateProgress(const TIniGT& ini);

QString FormatRankTime(std::int32_t seconds);
