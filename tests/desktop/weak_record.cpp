// Writes a learner's record with one weak alphanumeric key, for the real-key test of
// にがて練習: ten drills of the single keys, KEY missed once in each (every other press
// of it wrong).
//   picoram_weak_record FILE KEY
#include <cstdio>

#include <QCoreApplication>

#include "core/record/record_store.h"
#include "record_fixture.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s FILE KEY\n", argv[0]);
        return 2;
    }
    RecordStore store(QString::fromLocal8Bit(argv[1]));
    const QString key = QString::fromUtf8(argv[2]);
    const QDateTime start = QDateTime::currentDateTime().addSecs(-3600);
    for (int n = 0; n < 10; ++n) {
        const DrillResult drill = recordfixture::singleKeyDrill(
            start.addSecs(60 * n), InputMode::Alphanumeric, 50, {{key, QStringLiteral("W")}});
        if (!store.add(drill)) {
            std::fprintf(stderr, "%s\n", qPrintable(store.errorText()));
            return 1;
        }
    }
    QStringList focus;
    for (const FocusKey& k : store.focus(InputMode::Alphanumeric))
        focus << k.key;
    std::printf("%s\n", qPrintable(focus.join(QLatin1Char(' '))));
    return focus == QStringList{key} ? 0 : 1;
}
