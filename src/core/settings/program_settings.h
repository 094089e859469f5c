#pragma once
#include "core/settings/ini_file.h"
#include "core/settings/settings_map.h"

// The program's settings file, opened where the program keeps it (beside a portable
// copy, else in the user's settings folder), and the one map that spells its keys.
// Made once at start-up.
class ProgramSettings {
public:
    ProgramSettings();
    ProgramSettings(const ProgramSettings&) = delete;
    ProgramSettings& operator=(const ProgramSettings&) = delete;

    SettingsMap& map() { return map_; }
    QString path() const { return ini_.path(); }

private:
    IniFile ini_;
    SettingsMap map_{ini_};
};
