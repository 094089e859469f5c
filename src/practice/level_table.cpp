/*
 * Holds the shared current level, 0 at start, and answers queries about levels. isValidLevel
 * accepts 0 to 3, so -1 and 4 are refused.
 */
#include "practice/level_table.h"
// TODO
std::uint8_t LevelIndex = 0;
const LevelInfo& levelInfo(int) { static LevelInfo i{}; return i; }
bool isValidLevel(int l) { return l >= 0 && l < 4; }
QString drillId(int, TInputMode) { return {}; }
std::array<int, 3> readBestTimes(const TIniGT&, const QString&) { return {0, 0, 0}; }
bool isModeCleared(const TIniGT&, int, TInputMode) { return false; }
LevelProgress evaluateProgress(const TIniGT&) { return {}; }
QString FormatRankTime(std::int32_t) { return QStringLiteral("--分 --秒"); }
