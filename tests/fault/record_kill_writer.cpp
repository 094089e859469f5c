// Records whole drills for ever, one transaction each, printing the count after each
// commit, so a test can kill it between or in the middle of drills.
//   record_kill_writer FILE
#include <cstdio>

#include <QCoreApplication>

#include "core/record/record_store.h"
#include "record_fixture.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
        return 2;
    }
    RecordStore store(QString::fromLocal8Bit(argv[1]));
    const QDateTime start = QDateTime::currentDateTime();
    for (long n = 1;; ++n) {
        const InputMode mode = n % 2 ? InputMode::Alphanumeric : InputMode::Kana;
        const DrillResult drill = recordfixture::singleKeyDrill(
            start.addSecs(n), mode, int(40 + n % 30),
            {{mode == InputMode::Alphanumeric ? QStringLiteral("A") : QStringLiteral("た"),
              QStringLiteral("x")}});
        if (!store.add(drill)) {
            std::fprintf(stderr, "%s\n", qPrintable(store.errorText()));
            return 1;
        }
        std::printf("%ld\n", n);
        std::fflush(stdout);
    }
}
