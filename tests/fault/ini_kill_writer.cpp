// Rewrites one value of a settings file for ever, flipping between two values of
// different lengths, so a test can kill it at any moment of a write.
//   ini_kill_writer FILE OLD NEW
#include <cstdio>
#include <cstdlib>

#include <QCoreApplication>

#include "core/settings/ini_gt.h"
#include "core/settings/pico_error.h"

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s FILE OLD NEW\n", argv[0]);
        return 2;
    }
    TIniGT ini;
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
