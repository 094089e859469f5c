#pragma once
#include <QString>

// Where the program file lives. Tests point it into a temporary folder so the
// settings file and the question files of a test stay there.
namespace Platform {
QString programFilePath();
void setProgramFilePathForTesting(const QString& path);  // empty: back to the real one

// Where settings files that are not the program's own go, the stand-in for the
// Windows directory: the user's configuration directory ($XDG_CONFIG_HOME, else
// ~/.config; the local application data folder on Windows). No trailing separator.
QString windowsDirectory();
}
