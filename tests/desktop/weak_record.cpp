// Writes a learner's record with one weak alphanumeric key, for the real-key test of
// にがて練習: ten drills of the single keys, KEY missed once in each (every other press
// of it wrong).
//   picoram_weak_record FILE KEY [romaji]
// With "romaji" the drills are of the romaji mode, whose record names keys by letter.
#include <cstdio>
#include <cstring>

#include <QCoreApplication>

#include "core/record/record_store.h"
#include "record_fixture.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3 && !(argc == 4 && std::strcmp(argv[3], "romaji") == 0)) {
        std::fprintf(stderr, "usage: %s FILE KEY [romaji]\n", argv[0]);
        return 2;
    }
    const InputMode mode = argc == 4 ? InputMode::Romaji : InputMode::Alphanumeric;
    RecordStore store(QString::fromLocal8Bit(argv[1]));
    const QString key = QString::fromUtf8(argv[2]);
    const QDateTime start = QDateTime::currentDateTime().addSecs(-3600);
    for (int n = 0; n < 10; ++n) {
        const DrillResult drill =
            recordfixture::singleKeyDrill(start.addSecs(60 * n), mode, 50, {{key, QStringLiteral("W")}});
        if (!store.add(drill)) {
            std::fprintf(stderr, "%s\n", qPrintable(store.errorText()));
            return 1;
        }
    }
    QStringList focus;
    for (const FocusKey& k : store.focus(mode))
        focus << k.key;
    std::printf("%s\n", qPrintable(focus.join(QLatin1Char(' '))));
    return focus == QStringList{key} ? 0 : 1;
}
