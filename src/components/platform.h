#pragma once
#include <QString>

// Where the program file lives. Tests point it into a temporary folder so the
// settings file and the question files of a test stay there.
namespace Platform {
QString programFilePath();
void setProgramFilePathForTesting(const QString& path);  // empty: back to the real one
}
