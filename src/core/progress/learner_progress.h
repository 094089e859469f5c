#pragma once
#include <QString>

#include "core/drill/drill_display.h"
#include "core/drill/drill_runner.h"
#include "core/keyboard/input_mode.h"

class SettingsMap;

// The learner's standing, apart from any drill: the level and mode chosen ([Level] and
// [Key] of the settings file), the level column, the lamps, the best times and what a
// new time clears.
class LearnerProgress {
public:
    explicit LearnerProgress(SettingsMap& settings) : settings_(settings) {}

    // As the settings file has them.
    void load();
    // Throws PicoError when the settings cannot be written.
    void save() const;

    int level() const { return level_; }  // 0 Sirouto .. 3 Meijin
    InputMode mode() const { return mode_; }
    void selectMode(InputMode mode);
    // KirikaeBtn: the next level open to the learner.
    void nextLevel();

    // The level column, lamps, target, title and best times of the level and mode.
    LevelDisplay levelDisplay() const;
    // Which level labels are open.
    std::array<bool, 4> openLevels() const;

    bool wouldBeBest(const QString& drill, int seconds) const;
    // Enters the time among the drill's best times (throws PicoError), and says what
    // it cleared: a mode, or the whole level.
    DrillRunner::Standing::Cleared keepTime(const QString& drill, int seconds);

private:
    SettingsMap& settings_;
    int level_ = 0;
    InputMode mode_ = InputMode::Alphanumeric;
    // The last of the alphanumeric and kana modes: [Key] Mode keeps it in romaji mode.
    InputMode plainMode_ = InputMode::Alphanumeric;
};
