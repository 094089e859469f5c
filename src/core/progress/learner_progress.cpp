/*
 * Holds the chosen level and mode between load() and save(), and works out the rest from the
 * settings on every call. Lamps, open levels and best times are not cached, so a time stored by
 * keepTime() shows in the next levelDisplay(). keepTime() depends on this: it compares the display
 * from before and after storing to find what the time cleared.
 */
#include "core/progress/learner_progress.h"

#include "core/drill/ranking.h"
#include "core/drill/time_text.h"
#include "core/keyboard/input_modes.h"
#include "core/progress/level_progress.h"
#include "core/settings/settings_map.h"

namespace {
// Lamp numbers start at 1: lamp 1 is modeCleared[0].
bool lamp(const LevelDisplay& d, InputMode mode) {
    return d.modeCleared[std::size_t(modeInfo(mode).lamp - 1)];
}

// A level is cleared by its alphanumeric drill and either its kana or its romaji drill.
bool levelCleared(const LevelDisplay& d) {
    return lamp(d, InputMode::Alphanumeric) && (lamp(d, InputMode::Kana) || lamp(d, InputMode::Romaji));
}
}  // namespace

void LearnerProgress::load() {
    // Stored levels count from 1 and level_ from 0; a stored 1 or an unknown value gives level 0.
    switch (settings_.levelMode()) {
        case 2: level_ = 1; break;
        case 3: level_ = 2; break;
        case 4: level_ = 3; break;
        default: level_ = 0; break;
    }
    plainMode_ = settings_.keyModeAlphanumeric() ? InputMode::Alphanumeric : InputMode::Kana;
    mode_ = settings_.keyModeRomaji() ? InputMode::Romaji : plainMode_;
}

void LearnerProgress::save() const {
    settings_.saveLevelMode(level_ <= 3 ? level_ + 1 : 1);
    settings_.saveKeyModeAlphanumeric(plainMode_ == InputMode::Alphanumeric);
    // Files that never saw the romaji mode stay without its key.
    const bool romaji = mode_ == InputMode::Romaji;
    // Once the stored flag is true, leaving romaji must write false, or the next load() would
    // return to romaji.
    if (romaji || settings_.keyModeRomaji()) settings_.saveKeyModeRomaji(romaji);
}

void LearnerProgress::selectMode(InputMode mode) {
    mode_ = mode;
    if (mode != InputMode::Romaji) plainMode_ = mode;
}

void LearnerProgress::nextLevel() { level_ = nextLevelIndex(level_, evaluateProgress(settings_)); }

std::array<bool, 4> LearnerProgress::openLevels() const { return evaluateProgress(settings_).open; }

LevelDisplay LearnerProgress::levelDisplay() const {
    LevelDisplay d;
    d.open = openLevels();
    std::array<int, 3> ranks{0, 0, 0};
    QString title;
    if (isValidLevel(level_)) {
        const LevelInfo& level = levelInfo(level_);
        const RankingReader read = rankingReader(settings_);
        title = level.description;
        d.targetText = targetText(level_, mode_);
        d.level = level_;
        for (const InputModeInfo& m : inputModes())
            d.modeCleared[std::size_t(m.lamp - 1)] = isModeCleared(read, level_, m.mode);
        ranks = readBestTimes(read, drillId(level_, mode_));
    }
    const bool cleared = lamp(d, mode_);
    title += QStringLiteral(" --- ") + modeInfo(mode_).inputName() +
             (cleared ? QStringLiteral(" クリア済み ---") : QStringLiteral(" ---"));
    if (levelCleared(d))
        title += QStringLiteral("　★★★　") + levelInfo(level_).name + QStringLiteral("クリア　★★★");
    d.title = title;
    // A later place never shows while an earlier one is empty.
    bool earlierEmpty = false;
    for (std::size_t i = 0; i < 3; ++i) {
        // The flag stays set after the first zero: times 50, 0, 70 show one time and two empty
        // places.
        earlierEmpty = earlierEmpty || ranks[i] == 0;
        d.rankTexts[i] = earlierEmpty ? TimeText::EmptyPlace : FormatRankTime(ranks[i]);
    }
    return d;
}

// Tries the insertion on a copy, so nothing is stored. A time that only takes second or third
// place, or ties the best, leaves the first place unchanged and gives false.
bool LearnerProgress::wouldBeBest(const QString& drill, int seconds) const {
    const std::array<int, 3> before = settings_.bestTimes(drill);
    std::array<int, 3> after = before;
    return insertRankTime(after, seconds) && after[0] != before[0];
}

DrillRunner::Standing::Cleared LearnerProgress::keepTime(const QString& drill, int seconds) {
    // Must be taken before the save; afterwards a newly lit lamp could not be told from an old
    // one. The lamps are those of level_, so a time for another level's drill announces nothing.
    const LevelDisplay was = levelDisplay();
    std::array<int, 3> best = settings_.bestTimes(drill);
    if (insertRankTime(best, seconds)) settings_.saveBestTimes(drill, best);
    const LevelDisplay now = levelDisplay();

    DrillRunner::Standing::Cleared cleared;
    for (const InputModeInfo& m : inputModes())
        if (lamp(now, m.mode) && !lamp(was, m.mode))
            cleared.announcement = m.typedName() + QStringLiteral("をクリア");
    // Comes after the mode check so that a level clear replaces the mode's announcement. With the
    // alphanumeric lamp already lit, a first kana clear lights its lamp and completes the level at
    // once.
    if (levelCleared(now) && !levelCleared(was)) {
        const LevelInfo& level = levelInfo(level_);
        cleared.announcement = level.clearAnnouncement;
        cleared.message = level.clearMessage;
    }
    return cleared;
}
