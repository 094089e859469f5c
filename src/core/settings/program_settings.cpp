/*
 * Gives the settings file object its name, folder and fence before Loaded().
 */
#include "core/settings/program_settings.h"

ProgramSettings::ProgramSettings() {
    ini_.setObjectName(QStringLiteral("IniGT"));
    ini_.setDefaultDir(ddApplication);
    ini_.setFence(fnParenthesis);
    ini_.Loaded();
}
