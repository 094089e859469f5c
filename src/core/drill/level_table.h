#pragma once
#include <QString>
#include <array>
#include <cstdint>
#include <functional>

#include "core/keyboard/input_mode.h"

class SettingsMap;

// One row of the level table: the only home of drill ids, texts, targets and counts.
struct LevelInfo {
    QString name;         // "ド素人", "初 段", ...
    QString description;  // shown in the window title
    QString targetText;   // "目標　６０秒"
    int targetSeconds;
    QString countRoma;          // "/46"
    QString countKana;          // "/45"
    QString drillRoma;          // "OneAbc"
    QString drillKana;          // "OneKana"
    QString clearAnnouncement;  // on the question line when the level is cleared
    QString clearMessage;       // the message box that goes with it
    int wordsPerDrill = 0;      // word drills: the words of one drill; 0 for the single keys
    // The romaji drill: about two keys a kana, so its own target.
    QString drillRomaji;  // "OneRomaji"
    QString countRomaji;  // "/46"
    int targetSecondsRomaji = 0;
    QString targetTextRomaji;  // "目標　１１０秒"
};

constexpr int LevelCount = 4;
const LevelInfo& levelInfo(int levelIndex);  // levelIndex 0..3
bool isValidLevel(int levelIndex);
QString drillId(int levelIndex, InputMode mode);        // empty outside 0..3
QString questionCount(int levelIndex, InputMode mode);  // empty outside 0..3
int targetSeconds(int levelIndex, InputMode mode);      // 0 outside 0..3
QString targetText(int levelIndex, InputMode mode);     // empty outside 0..3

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

QString FormatRankTime(std::int32_t seconds);
