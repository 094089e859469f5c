#pragma once
#include <QString>

// One row per level: its names and what clearing it says. What each level asks in each
// mode is the catalogue's (drill_catalogue.h: drillId, questionCount, targetSeconds).
struct LevelInfo {
    QString name;         // "ド素人", "初 段", ...: spaced to fill the window's level panels
    QString plainName;    // "ド素人", "初段", ...: the word, as the record names the level
    QString description;  // shown in the window title
    QString targetText;   // of the 英数 and カナ drills: "目標　６０秒"
    int targetSeconds = 0;
    QString clearAnnouncement;  // on the question line when the level is cleared
    QString clearMessage;       // the message box that goes with it
    int wordsPerDrill = 0;      // word drills: the words of one drill; 0 for the single keys
};

constexpr int LevelCount = 4;
const LevelInfo& levelInfo(int levelIndex);  // levelIndex 0..3; an empty row outside
bool isValidLevel(int levelIndex);
