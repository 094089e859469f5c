#pragma once
#include <QString>
#include <array>
#include <cstdint>
#include <functional>

#include "core/keyboard/input_mode.h"
#include "core/plans/drill_catalogue.h"
#include "core/plans/level_table.h"

class SettingsMap;

// The three keys ("<drill>_1".."_3", best first) of a drill's ranking (SettingsMap spells them).
std::array<QString, 3> rankingKeys(const QString& drill);

// Reads one key of the ranking; a missing key reads 0.
using RankingReader = std::function<int(const QString& key)>;
RankingReader rankingReader(const SettingsMap& settings);

// The best times of one drill (default 0).
std::array<int, 3> readBestTimes(const RankingReader& read, const QString& drill);
std::array<int, 3> readBestTimes(const SettingsMap& settings, const QString& drill);
// "_1" time strictly between 0 and the target of the level's drill in that mode.
bool isModeCleared(const RankingReader& read, int levelIndex, InputMode mode);
bool isModeCleared(const SettingsMap& settings, int levelIndex, InputMode mode);

// The cleared rank (0..3) and which level labels are open.
struct LevelProgress {
    // A level is cleared by its alphanumeric drill and either its kana or its romaji drill.
    std::array<bool, 4> open{};  // open[0] always true
    int rank = 0;
};
LevelProgress evaluateProgress(const RankingReader& read);
LevelProgress evaluateProgress(const SettingsMap& settings);

// The level KirikaeBtn moves to from `current`, given the progress just evaluated.
int nextLevelIndex(int current, const LevelProgress& progress);

// A best time as the level column shows it: "01分 05秒"; 0 is an empty place.
QString FormatRankTime(std::int32_t seconds);
