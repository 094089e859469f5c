/*
 * Copies the stored page, best times, spellings and sounds into one value, and takes the rank and
 * first clear from a fresh evaluation of the same settings.
 */
#include "core/progress/info_content.h"

#include "core/progress/level_progress.h"
#include "core/settings/settings_map.h"

InfoContent infoContentFrom(const SettingsMap& settings) {
    InfoContent c;
    c.page = settings.dialogPage();
    for (int level = 0; level < LevelCount; ++level) {
        // Level 2 fills best[4] and best[5], so the arrays hold four levels at most.
        c.best[std::size_t(level * 2)] = settings.bestTimes(drillId(level, InputMode::Alphanumeric));
        c.best[std::size_t(level * 2 + 1)] = settings.bestTimes(drillId(level, InputMode::Kana));
        c.romajiBest[std::size_t(level)] = settings.bestTimes(drillId(level, InputMode::Romaji));
    }
    c.preferredSpellings = settings.romajiPreferences();
    c.sounds = settings.soundChoices();
    const LevelProgress progress = evaluateProgress(settings);
    c.rank = progress.rank;
    c.firstLevelCleared = progress.open[1];
    return c;
}
