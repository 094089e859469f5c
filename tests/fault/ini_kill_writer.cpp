// Rewrites one value of a settings file for ever, flipping between two values of
// different lengths, so a test can kill it at any moment of a write.
//   ini_kill_writer FILE OLD NEW
// With --ranking FILE it rewrites a drill's three best times instead, flipping
// between 10 20 30 and 11 22 33; with --course FILE the 英数 lessons passed, 3 and 12.
#include <cstdio>
#include <cstdlib>

#include <QCoreApplication>

#include "core/settings/ini_file.h"
#include "core/settings/pico_error.h"
#include "core/settings/settings_map.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc == 3 && QByteArray(argv[1]) == "--ranking") {
        IniFile ini;
        ini.setFileName(QString::fromLocal8Bit(argv[2]));
        SettingsMap settings(ini);
        const std::array<int, 3> times[2] = {{10, 20, 30}, {11, 22, 33}};
        try {
            for (unsigned long n = 0;; ++n) {
                settings.saveBestTimes(QStringLiteral("OneAbc"), times[n % 2]);
                if (n == 0) {
                    std::fputs("writing\n", stdout);
                    std::fflush(stdout);
                }
            }
        } catch (const PicoError&) {
            std::fputs("write failed\n", stderr);
            return 1;
        }
    }
    if (argc == 3 && QByteArray(argv[1]) == "--course") {
        IniFile ini;
        ini.setFileName(QString::fromLocal8Bit(argv[2]));
        SettingsMap settings(ini);
        try {
            for (unsigned long n = 0;; ++n) {
                settings.saveCoursePassed(QStringLiteral("Abc"), n % 2 ? 3 : 12);
                if (n == 0) {
                    std::fputs("writing\n", stdout);
                    std::fflush(stdout);
                }
            }
        } catch (const PicoError&) {
            std::fputs("write failed\n", stderr);
            return 1;
        }
    }
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s FILE OLD NEW\n", argv[0]);
        return 2;
    }
    IniFile ini;
    ini.setFileName(QString::fromLocal8Bit(argv[1]));
    const int values[2] = {std::atoi(argv[3]), std::atoi(argv[2])};
    try {
        for (unsigned long n = 0;; ++n) {
            ini.SaveInteger(QStringLiteral("Level"), QStringLiteral("Mode"), values[n % 2]);
            if (n == 0) {
                // The killer waits for this: from here on every moment is inside the loop.
                std::fputs("writing\n", stdout);
                std::fflush(stdout);
            }
        }
    } catch (const PicoError&) {
        std::fputs("write failed\n", stderr);
        return 1;
    }
}
