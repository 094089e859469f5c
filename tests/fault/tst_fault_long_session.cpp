// A long session in one window: over a thousand drills of every level and mode, the
// learner climbing from ド素人 to 名人. Every drill's counts, clock and best times must
// come out right, and the process must not grow while it goes on.
#include <QFile>
#include <QMap>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include "core/settings/ini_file.h"
#include "ui/widgets/lamp.h"
#include "drill_keys.h"

using namespace drill;

namespace {

constexpr int RunsPerMode = 128;           // per level and mode: 4 x 2 x 128 = 1024 drills
constexpr qint64 MaxGrowth = 1024 * 1024;  // measured: 520-550 KiB over the 924 drills after the 100th

// Anonymous resident memory (heap and the like). Pages of the program and font
// files that a new level touches for the first time are file-backed and not counted.
qint64 residentBytes() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("RssAnon:")) return line.mid(8).trimmed().split(' ').value(0).toLongLong() * 1024;
    return -1;
}

// Each level as the window must show it: its drills (英数, カナ) as the settings file
// names them, its target, its question count in either mode, and the box of its clearing.
struct Level {
    QString roma, kana;
    int target;
    int romaCount, kanaCount;
    QString cleared;
};
const Level Levels[] = {
    {"OneAbc", "OneKana", 60, 46, 45,
     QStringLiteral("クリア！！\r初段になりました。\rレベルの横の ↻ のボタンで、つぎのレベルにすすめます。")},
    {"OneAbcRandom", "OneKanaRandom", 80, 46, 45,
     QStringLiteral("クリア！！\r師範になりました。\rレベルの横の ↻ のボタンで、つぎのレベルにすすめます。")},
    {"WordAbc30", "WordKana30", 80, 30, 30,
     QStringLiteral("クリア！！\r名人になりました。\rレベルの横の ↻ のボタンで、つぎのレベルにすすめます。")},
    {"WordAbc60", "WordKana60", 150, 60, 60, QStringLiteral("クリア！！\r完全制覇でございます。")},
};
constexpr int LevelsShown = int(std::size(Levels));

QString clockText(int seconds) {
    return QStringLiteral("%1分%2秒")
        .arg(seconds / 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

// A key that is not the one asked for.
QChar wrongKey(const PracticeWindow& form) {
    const bool onQ =
        expectedKey(form.session().display()).key == jisKeyForDrillKey(u'Q', InputMode::Alphanumeric);
    return onQ ? QLatin1Char('W') : QLatin1Char('Q');
}

}  // namespace

class TestLongSession : public QObject {
    Q_OBJECT
private slots:
    // Ranked drills write the settings file with a sync each time; in memory the
    // session takes half the time it takes on a disk.
    void initTestCase() {
        if (QFileInfo(QStringLiteral("/dev/shm")).isWritable()) qputenv("TMPDIR", "/dev/shm");
    }
    void thousandDrillsFromBottomToTop();
};

void TestLongSession::thousandDrillsFromBottomToTop() {
    TempProgramDir dir;
    RecordingBoxes boxes;
    // Small question files keep the word drills quick; the kana words need Shift and a mark.
    dir.writeProgramFile(QStringLiteral("abc1.txt"), "a\r\nB\r\n7\r\n");
    dir.writeProgramFile(QStringLiteral("kana1.txt"), sjis(QStringLiteral("あ\r\nきゃ\r\nか゛\r\n")));
    auto form = openAt(dir, 0, InputMode::Alphanumeric);
    IniFile settings;
    settings.setFileName(dir.settingsPath());

    QMap<QString, QList<int>> ranked;  // drill id -> times ranked so far, latest last
    int drills = 0;
    qint64 residentAfter100 = 0;
    qsizetype objectsAfter100 = 0;
    QStringList levelMessages;

    for (int level = 0; level < LevelsShown; ++level) {
        QCOMPARE(form->session().level(), level);
        const Level& info = Levels[level];
        for (int run = 0; run < RunsPerMode; ++run) {
            for (const InputMode mode : {InputMode::Alphanumeric, InputMode::Kana}) {
                QToolButton* modeBtn =
                    mode == InputMode::Alphanumeric ? ui(*form).RomaBtn : ui(*form).KanaBtn;
                QTest::mouseClick(modeBtn, Qt::LeftButton);
                QCOMPARE(form->session().mode(), mode);
                const QString drill = mode == InputMode::Alphanumeric ? info.roma : info.kana;
                // Each ranked time beats the last, crossing the level's target half-way.
                const int seconds = info.target + 68 - run;
                const int misses = drills % 8;  // 6 and 7 misses are not ranked

                space(*form);
                QVERIFY2(!form->session().waitingForStart(),
                         qPrintable(QStringLiteral("drill %1 did not start").arg(drills)));
                for (int s = 0; s < seconds; ++s)
                    form->session().clockTick();
                for (int m = 1; m <= misses; ++m) {
                    typeChar(*form, wrongKey(*form));
                    QCOMPARE(ui(*form).MissLabel->text(), QString::number(m));
                    QVERIFY(ui(*form).MatigaeLabel->isVisible());
                    form->session().missMarkTick();
                    form->session().missMarkTick();
                    QVERIFY(!ui(*form).MatigaeLabel->isVisible());
                }
                int typed = 0;
                while (!ui(*form).EndTimer->isActive() && typed < 1000) {
                    typeExpected(*form);
                    ++typed;
                }
                QVERIFY2(ui(*form).EndTimer->isActive(),
                         qPrintable(QStringLiteral("drill %1 never ended").arg(drills)));

                const int count = mode == InputMode::Alphanumeric ? info.romaCount : info.kanaCount;
                QCOMPARE(ui(*form).MondaiKazuLabel->text(), QString::number(count));
                QCOMPARE(ui(*form).MissLabel->text(), QString::number(misses));
                QCOMPARE(ui(*form).TimeLabel->text(), clockText(seconds));
                QCOMPARE(lineText(*form), QStringLiteral("おしまい"));

                for (int tick = 0; tick < 12 && ui(*form).EndTimer->isActive(); ++tick)
                    form->session().resultTick();
                QVERIFY(!ui(*form).EndTimer->isActive());
                QVERIFY(form->session().waitingForStart());
                QCOMPARE(lineText(*form), StartPrompt);

                if (misses <= 5) ranked[drill] << seconds;
                const QList<int>& times = ranked[drill];
                for (int place = 0; place < 3; ++place) {
                    const int expected = place < times.size() ? times[times.size() - 1 - place] : 0;
                    QCOMPARE(settings.LoadInteger(QStringLiteral("Ranking"),
                                                  drill + QLatin1Char('_') + QString::number(place + 1), 0),
                             expected);
                }
                const auto cleared = [&](InputMode m) {
                    const QList<int>& t = ranked[m == InputMode::Alphanumeric ? info.roma : info.kana];
                    return !t.isEmpty() && t.last() < info.target;
                };
                QCOMPARE(ui(*form).LED1->Lit(), cleared(InputMode::Alphanumeric));
                QCOMPARE(ui(*form).LED2->Lit(), cleared(InputMode::Kana));

                // What the event loop does between two drills (repaints and the like),
                // without letting the real timers tick.
                QCoreApplication::sendPostedEvents();
                if (++drills == 100) {
                    residentAfter100 = residentBytes();
                    objectsAfter100 = form->findChildren<QObject*>().size();
                }
            }
        }
        qInfo("resident after level %d (%d drills): %lld KiB", level, drills, residentBytes() / 1024);
        levelMessages << info.cleared;
        if (level + 1 < LevelsShown) QTest::mouseClick(ui(*form).KirikaeBtn, Qt::LeftButton);
    }

    QCOMPARE(drills, LevelsShown * 2 * RunsPerMode);
    // The only boxes of the session: one per level, when its second mode was cleared.
    QCOMPARE(boxes.texts(), levelMessages);
    QCOMPARE(form->session().level(), 3);

    // Nothing piles up under the window: no box, timer or label left behind per drill.
    QCOMPARE(form->findChildren<QObject*>().size(), objectsAfter100);
    QCOMPARE(QApplication::topLevelWidgets().size(), 1);
    const qint64 residentAtEnd = residentBytes();
    qInfo("resident after 100 drills: %lld KiB, after %d: %lld KiB", residentAfter100 / 1024, drills,
          residentAtEnd / 1024);
    QVERIFY(residentAfter100 > 0);
#if !defined(__SANITIZE_ADDRESS__)
    // AddressSanitizer keeps freed blocks in quarantine, so memory grows there by design.
    QVERIFY2(residentAtEnd - residentAfter100 < MaxGrowth,
             qPrintable(QStringLiteral("grew by %1 KiB").arg((residentAtEnd - residentAfter100) / 1024)));
#endif
}

QTEST_MAIN(TestLongSession)
#include "tst_fault_long_session.moc"
