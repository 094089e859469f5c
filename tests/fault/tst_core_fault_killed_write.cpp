// The settings file when the program is killed in the middle of writing it: every
// read afterwards finds the file as it was before the write or after it, with every
// other line intact, never torn or empty.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <thread>

#include "core/course/course_progress.h"
#include "core/settings/ini_file.h"
#include "core/settings/settings_map.h"

namespace {

constexpr int OldValue = 7;
constexpr int NewValue = 123456789;  // a longer line: a torn file changes its size
constexpr int Rounds = 150;

QByteArray readFile(const QString& path, bool* exists) {
    QFile f(path);
    *exists = f.open(QIODevice::ReadOnly);
    return *exists ? f.readAll() : QByteArray();
}

}  // namespace

class TestKilledWrite : public QObject {
    Q_OBJECT
private slots:
    void killAtRandomMoments_data();
    void killAtRandomMoments();
    void bestTimesKilledMidWrite();
    void passedLessonsKilledMidWrite();
};

void TestKilledWrite::killAtRandomMoments_data() {
    QTest::addColumn<QByteArray>("before");  // empty: no file yet
    QTest::addColumn<QByteArray>("after");

    // Other sections before and after, a comment, odd spacing and CR LF: all must
    // survive byte for byte.
    const QByteArray head = "; my notes\r\n[Key]\r\nMode=0\r\n\r\n[level]\r\n  mode = ";
    const QByteArray tail = "\r\nother=x\r\n[Ranking]\r\nOneAbc_1=42\r\nOneAbc_2=58\r\n";
    QTest::newRow("existing file") << head + QByteArray::number(OldValue) + tail
                                   << head + QByteArray::number(NewValue) + tail;
    QTest::newRow("first write creates the file")
        << QByteArray() << QByteArray("[Level]\nMode=") + QByteArray::number(NewValue) + '\n';
}

void TestKilledWrite::killAtRandomMoments() {
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Picoram.ini"));
    const quint32 seed = QRandomGenerator::global()->generate();
    QRandomGenerator random(seed);
    qInfo("seed %u", seed);

    IniFile ini;
    ini.setFileName(path);
    int seenBefore = 0, seenAfter = 0, seenMissing = 0;
    for (int round = 0; round < Rounds; ++round) {
        QFile::remove(path);
        if (!before.isEmpty()) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(before);
        }

        QProcess writer;
        writer.start(QStringLiteral(INI_KILL_WRITER),
                     {path, QString::number(OldValue), QString::number(NewValue)});
        QVERIFY(writer.waitForStarted());
        // Mostly inside the write loop; now and then during the very first write.
        if (random.bounded(5) != 0) {
            QVERIFY2(writer.waitForReadyRead(10000), writer.readAllStandardError().constData());
            std::this_thread::sleep_for(std::chrono::microseconds(random.bounded(5000)));
        } else {
            std::this_thread::sleep_for(std::chrono::microseconds(random.bounded(20000)));
        }
        ::kill(pid_t(writer.processId()), SIGKILL);
        QVERIFY(writer.waitForFinished(10000));
        QCOMPARE(writer.exitStatus(), QProcess::CrashExit);  // it was still writing

        bool exists = false;
        const QByteArray bytes = readFile(path, &exists);
        const QByteArray oldBytes =
            before.isEmpty() ? QByteArray("[Level]\nMode=") + QByteArray::number(OldValue) + '\n' : before;
        if (!exists && before.isEmpty()) {
            ++seenMissing;
            QCOMPARE(ini.LoadInteger(QStringLiteral("Level"), QStringLiteral("Mode"), 1), 1);
            continue;
        }
        QVERIFY2(exists, qPrintable(QStringLiteral("round %1: the file is gone").arg(round)));
        QVERIFY2(bytes == oldBytes || bytes == after,
                 qPrintable(
                     QStringLiteral("round %1: torn file:\n%2").arg(round).arg(QString::fromLatin1(bytes))));
        const int mode = ini.LoadInteger(QStringLiteral("Level"), QStringLiteral("Mode"), 1);
        QVERIFY(mode == OldValue || mode == NewValue);
        (mode == OldValue ? seenBefore : seenAfter)++;
        if (!before.isEmpty()) {
            QCOMPARE(ini.LoadBoolean(QStringLiteral("Key"), QStringLiteral("Mode"), true), false);
            QCOMPARE(ini.LoadInteger(QStringLiteral("Ranking"), QStringLiteral("OneAbc_2"), 0), 58);
        }
    }
    qInfo("old value %d times, new value %d times, no file %d times", seenBefore, seenAfter, seenMissing);
    // The kills must have landed on both sides of a write, or the test proved little.
    QVERIFY(seenBefore > 0);
    QVERIFY(seenAfter > 0);

    // A killed write can leave its temporary file behind, never a second settings file.
    const QStringList left = QDir(dir.path()).entryList(QDir::Files);
    for (const QString& name : left)
        QVERIFY2(name == QLatin1String("Picoram.ini") || name.startsWith(QLatin1String("Picoram.ini.")),
                 qPrintable(name));
    qInfo("%lld temporary files left by killed writes",
          qlonglong(left.size() - left.contains(QStringLiteral("Picoram.ini"))));
}

// A drill's three best times go in one write: a kill at any moment leaves the old
// three or the new three, never a mix of both.
void TestKilledWrite::bestTimesKilledMidWrite() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Picoram.ini"));
    QRandomGenerator random(QRandomGenerator::global()->generate());
    IniFile ini;
    ini.setFileName(path);
    const SettingsMap settings(ini);
    const std::array<int, 3> older{10, 20, 30}, newer{11, 22, 33};
    int seenOld = 0, seenNew = 0;
    for (int round = 0; round < Rounds / 2; ++round) {
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("[Ranking]\nOneAbc_1=10\nOneAbc_2=20\nOneAbc_3=30\nOneKana_1=5\n");
        }
        QProcess writer;
        writer.start(QStringLiteral(INI_KILL_WRITER), {QStringLiteral("--ranking"), path});
        QVERIFY(writer.waitForStarted());
        QVERIFY2(writer.waitForReadyRead(10000), writer.readAllStandardError().constData());
        std::this_thread::sleep_for(std::chrono::microseconds(random.bounded(5000)));
        ::kill(pid_t(writer.processId()), SIGKILL);
        QVERIFY(writer.waitForFinished(10000));

        const auto best = settings.bestTimes(QStringLiteral("OneAbc"));
        QVERIFY2(best == older || best == newer,
                 qPrintable(
                     QStringLiteral("round %1: %2 %3 %4").arg(round).arg(best[0]).arg(best[1]).arg(best[2])));
        (best == older ? seenOld : seenNew)++;
        QCOMPARE(settings.bestTimes(QStringLiteral("OneKana"))[0], 5);
    }
    qInfo("old three %d times, new three %d times", seenOld, seenNew);
    QVERIFY(seenOld > 0);
    QVERIFY(seenNew > 0);
}

// The lessons passed, killed at any moment of their write: the course reads the old
// number or the new one, and the best times beside them are untouched.
void TestKilledWrite::passedLessonsKilledMidWrite() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Picoram.ini"));
    QRandomGenerator random(QRandomGenerator::global()->generate());
    IniFile ini;
    ini.setFileName(path);
    SettingsMap settings(ini);
    const CourseProgress course(settings);
    const QByteArray head = "[Ranking]\r\nOneAbc_1=42\r\n[Course]\r\nAbc=";
    const QByteArray tail = "\r\nKana=5\r\n";
    int seenOld = 0, seenNew = 0;
    for (int round = 0; round < Rounds / 2; ++round) {
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(head + "3" + tail);
        }
        QProcess writer;
        writer.start(QStringLiteral(INI_KILL_WRITER), {QStringLiteral("--course"), path});
        QVERIFY(writer.waitForStarted());
        QVERIFY2(writer.waitForReadyRead(10000), writer.readAllStandardError().constData());
        std::this_thread::sleep_for(std::chrono::microseconds(random.bounded(5000)));
        ::kill(pid_t(writer.processId()), SIGKILL);
        QVERIFY(writer.waitForFinished(10000));

        bool exists = false;
        const QByteArray bytes = readFile(path, &exists);
        QVERIFY2(bytes == head + "3" + tail || bytes == head + "12" + tail,
                 qPrintable(
                     QStringLiteral("round %1: torn file:\n%2").arg(round).arg(QString::fromLatin1(bytes))));
        const int passed = course.passedCount(InputMode::Alphanumeric);
        (passed == 3 ? seenOld : seenNew)++;
        QCOMPARE(course.passedCount(InputMode::Kana), 5);
        QCOMPARE(settings.firstBestTime(QStringLiteral("OneAbc")), 42);
    }
    qInfo("old number %d times, new number %d times", seenOld, seenNew);
    QVERIFY(seenOld > 0);
    QVERIFY(seenNew > 0);
}

QTEST_GUILESS_MAIN(TestKilledWrite)
#include "tst_core_fault_killed_write.moc"
