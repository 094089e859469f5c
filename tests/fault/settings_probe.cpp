// The settings component as the program sets it up, in a process of its own, so a
// test can copy it into any folder and start it as any user.
//   settings_probe            prints the settings path and Ranking/OneAbc_1
//   settings_probe VALUE      writes VALUE there first
// Exits 1 with the error's text when the write fails.
#include <cstdio>

#include <QCoreApplication>

#include "core/settings/ini_file.h"
#include "core/settings/pico_error.h"
#include "core/settings/platform.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    IniFile ini;
    ini.setDefaultDir(ddApplication);
    ini.setFence(fnParenthesis);
    ini.Loaded();
    const QString section = QStringLiteral("Ranking"), key = QStringLiteral("OneAbc_1");
    if (argc > 1) {
        try {
            ini.SaveInteger(section, key, QByteArray(argv[1]).toInt());
        } catch (const PicoError& e) {
            std::printf("%s\n", e.message().toUtf8().constData());
            return 1;
        }
    }
    std::printf("%s\n%d\n", Platform::displayPath(ini.path()).toUtf8().constData(),
                ini.LoadInteger(section, key, 0));
    return 0;
}
