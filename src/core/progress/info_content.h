#pragma once
#include <QStringList>
#include <array>

#include "core/sound/sound_cue.h"

// What the information dialog shows, taken when it opens.
struct InfoContent {
    int page = 3;                                    // the page to open, 1..3 as stored
    std::array<std::array<int, 3>, 8> best{};        // per level the alphanumeric, then the kana drill
    int rank = 0;                                    // the cleared rank, 0..3
    bool firstLevelCleared = false;                  // ド素人 cleared: rank 0 then means 初段
    std::array<std::array<int, 3>, 4> romajiBest{};  // per level the ローマ字 drill
    QStringList preferredSpellings;                  // the romaji guide shows these first
    SoundChoices sounds{};                           // the 音 tab
};

class SettingsMap;
// What the information dialog shows, read from the settings as they are now.
InfoContent infoContentFrom(const SettingsMap& settings);
