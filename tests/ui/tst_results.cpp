// The drill clock, the result sequence after a drill and the best times, driven
// through the practice window tick by tick.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "ui/widgets/lamp.h"
#include "ui/practice/practice_window.h"
#include "drill_keys.h"
#include "test_support.h"

using Best = std::array<int, 3>;
// Lets a ranking travel through the QVariant that QTest's addColumn and QFETCH use. The macro has
// to stand at global scope, outside the unnamed namespace below.
Q_DECLARE_METATYPE(Best)

namespace {
// The drills of each level as the settings file names them: 英数, カナ.
const char* const DrillIds[4][2] = {{"OneAbc", "OneKana"},
                                    {"OneAbcRandom", "OneKanaRandom"},
                                    {"WordAbc30", "WordKana30"},
                                    {"WordAbc60", "WordKana60"}};

// A settings file with the current drill's ranking, the other mode's drill of the
// level, and lines that the result sequence must leave alone.
QByteArray rankedSettings(int level, bool roma, const Best& current, const Best& other) {
    const Best& romaTimes = roma ? current : other;
    const Best& kanaTimes = roma ? other : current;
    QByteArray s = "[Ranking]\r\n";
    auto times3 = [&](bool romaDrill, const Best& times) {
        const QByteArray id = DrillIds[level][romaDrill ? 0 : 1];
        for (int i = 0; i < 3; ++i)
            s += id + '_' + QByteArray::number(i + 1) + '=' + QByteArray::number(times[i]) + "\r\n";
    };
    times3(false, kanaTimes);
    s += "Elsewhere_1=33\r\n";
    times3(true, romaTimes);
    s += "\r\n[SetDlg]\r\nPage=2\r\n";
    return settingsFile(level, roma ? InputMode::Alphanumeric : InputMode::Kana, s);
}

// True only if every command button is in the asked state. A mixed state gives false for both
// values of `enabled`, so a false result must not be read as "all in the opposite state".
bool allButtons(const PracticeWindow& f, bool enabled) {
    for (QWidget* b : f.commandButtons())
        if (b->isEnabled() != enabled) return false;
    // Without the count, an empty or shortened button list would pass the loop unnoticed.
    return f.commandButtons().size() == 9;
}

// The question files of the word levels: one-letter words keep their drills short.
void writeWordFiles(const TempProgramDir& dir) {
    drill::writeWordFile(dir, InputMode::Alphanumeric, QStringLiteral("A\r\nB\r\nC\r\n"));
    drill::writeWordFile(dir, InputMode::Kana, QStringLiteral("あ\r\nい\r\nう\r\n"));
}

bool fingerShown(const PracticeWindow& f) {
    for (int i = 1; i <= 5; ++i)
        if (ui(f).HidariYubi[i]->isVisible() || ui(f).MigiYubi[i]->isVisible()) return true;
    return false;
}

// A key other than the one asked, and the miss mark's two ticks.
void miss(PracticeWindow& f) {
    const drill::ExpectedKey asked = drill::expectedKey(f.session().display());
    drill::typeChar(f, asked.ch == QLatin1Char('q') ? u'w' : u'q');
    f.session().missMarkTick();
    f.session().missMarkTick();
}

// A whole drill from Space: the clock ticked `seconds` times, `misses` wrong keys, then
// every key asked. False when the drill did not end.
bool playDrill(PracticeWindow& f, int seconds, int misses) {
    drill::space(f);
    for (int i = 0; i < seconds; ++i)
        f.session().clockTick();
    for (int i = 0; i < misses; ++i)
        miss(f);
    for (int key = 0; key < 100 && f.session().state() == DrillSession::State::Running; ++key)
        drill::typeExpected(f);
    return f.session().state() == DrillSession::State::Finishing;
}

// Ticks EndTimer while it runs. Returns the question line after each tick
// (index = tick); `locked` tells whether the seven buttons stayed disabled and
// EndTimer stayed on between all ticks before the last.
QStringList runSequence(PracticeWindow& f, bool* locked = nullptr) {
    QStringList lines{drill::lineText(f)};
    bool allLocked = true;
    for (int tick = 1; tick <= 20 && ui(f).EndTimer->isActive(); ++tick) {
        allLocked = allLocked && allButtons(f, false);
        f.session().resultTick();
        lines << drill::lineText(f);
    }
    if (locked) *locked = allLocked;
    return lines;
}
}  // namespace

class TestResults : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void clock();
    void finishDrill();
    void sequence_data();
    void sequence();
    void buttonsLockedDuringSequence();
    void writeFailureReturnsToIdle();
    void measuresUnderTheTime();
};

// QTest runs this once before the other tests. writeFailureReturnsToIdle expects the same name as
// the caption of the error box.
void TestResults::initTestCase() { QApplication::setApplicationDisplayName(QStringLiteral("ピコラム")); }

void TestResults::clock() {
    TempProgramDir dir;
    auto form = showForm();
    QVERIFY(!ui(*form).TypeTimer->isActive());
    drill::space(*form);
    QVERIFY(ui(*form).TypeTimer->isActive());
    QCOMPARE(ui(*form).TypeTimer->timerType(), Qt::PreciseTimer);
    // Each tick is aimed at the next whole second counted from the drill's start, not
    // at a full interval after the tick was handled: a first tick handled at once
    // leaves almost two seconds to the second one.
    QVERIFY(ui(*form).TypeTimer->interval() > 500 && ui(*form).TypeTimer->interval() <= 1000);
    form->session().clockTick();
    QVERIFY2(ui(*form).TypeTimer->interval() > 1500 && ui(*form).TypeTimer->interval() <= 2000,
             qPrintable(QString::number(ui(*form).TypeTimer->interval())));
    const QList<QPair<int, QString>> marks{{1, "00分01秒"},     {59, "00分59秒"},   {60, "01分00秒"},
                                           {65, "01分05秒"},    {3599, "59分59秒"}, {5999, "99分59秒"},
                                           {6000, "100分00秒"}, {6061, "101分01秒"}};
    int ticks = 1;
    for (const auto& [at, text] : marks) {
        while (ticks < at) {
            form->session().clockTick();
            ++ticks;
            if (!ui(*form).TypeTimer->isActive()) QFAIL("the clock stopped itself");
        }
        QCOMPARE(ui(*form).TimeLabel->text(), text);
    }
}

void TestResults::finishDrill() {
    TempProgramDir dir;
    RecordingBoxes boxes;
    auto form = showForm();
    drill::space(*form);
    for (int i = 0; i < 65; ++i)
        form->session().clockTick();
    for (int i = 0; i < 3; ++i)
        miss(*form);
    for (int key = 1; key < 46; ++key)
        drill::typeExpected(*form);
    // The hint up over the last question goes with the drill's end.
    form->session().hintTick();
    QVERIFY(ui(*form).MaruImage->isVisible());
    QVERIFY(fingerShown(*form));
    drill::typeExpected(*form);

    QCOMPARE(drill::lineText(*form), QStringLiteral("おしまい"));
    QCOMPARE(ui(*form).WL[7]->text(), QStringLiteral("お"));
    QVERIFY(!ui(*form).TypeTimer->isActive());
    QVERIFY(ui(*form).EndTimer->isActive());
    QVERIFY(allButtons(*form, false));
    QVERIFY(ui(*form).CloseBtn->isEnabled());
    QVERIFY(ui(*form).MaruImage->isHidden());
    QVERIFY(!fingerShown(*form));
    QCOMPARE(form->session().resultSecond(), 0);
    // The final time and the counters stay on show.
    QCOMPARE(ui(*form).TimeLabel->text(), QStringLiteral("01分05秒"));
    QCOMPARE(ui(*form).MondaiKazuLabel->text(), QStringLiteral("46"));
    QCOMPARE(ui(*form).MissLabel->text(), QStringLiteral("3"));

    const QStringList lines = runSequence(*form);
    QCOMPARE(lines.value(2), QStringLiteral("まちがい数　3回"));
    QCOMPARE(lines.value(5), QStringLiteral("タイム　01分05秒　新記録！"));
    QVERIFY(boxes.boxes.isEmpty());
}

void TestResults::sequence_data() {
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("roma");
    QTest::addColumn<Best>("before");
    QTest::addColumn<Best>("other");  // the other mode's drill
    QTest::addColumn<int>("seconds");
    QTest::addColumn<int>("misses");
    QTest::addColumn<Best>("after");
    QTest::addColumn<QString>("first");  // RankLabel1 after it
    QTest::addColumn<QString>("line8");  // the announcement, empty when idle at tick 8
    QTest::addColumn<QString>("box");

    const Best none{0, 0, 0};
    const QString idle;
    // Sirouto in Roma; times of 60 and more change no lamp there. Where a time goes
    // among the three is the ranking's own rule, tested in the core; here one row each
    // of kept, kept as a new best, and kept out.
    QTest::addRow("5 misses are ranked") << 0 << true << none << none << 65 << 5 << Best{65, 0, 0}
                                         << QStringLiteral("01分 05秒") << idle << QString();
    QTest::addRow("6 misses are not")
        << 0 << true << none << none << 50 << 6 << none << QStringLiteral("--分 --秒") << idle << QString();
    QTest::addRow("[70,0,0] + 60") << 0 << true << Best{70, 0, 0} << none << 60 << 0 << Best{60, 70, 0}
                                   << QStringLiteral("01分 00秒") << idle << QString();
    QTest::addRow("[70,80,90] + 95 writes nothing")
        << 0 << true << Best{70, 80, 90} << none << 95 << 0 << Best{70, 80, 90} << QStringLiteral("01分 10秒")
        << idle << QString();
    QTest::addRow("60 is ranked but clears nothing")
        << 0 << true << none << Best{40, 0, 0} << 60 << 0 << Best{60, 0, 0} << QStringLiteral("01分 00秒")
        << idle << QString();

    // New lamps.
    QTest::addRow("[70,80,90] + 50 lights LED1 alone")
        << 0 << true << Best{70, 80, 90} << none << 50 << 0 << Best{50, 70, 80} << QStringLiteral("00分 50秒")
        << QStringLiteral("英数で入力をクリア") << QString();
    QTest::addRow("first time under target clears Sirouto")
        << 0 << true << none << Best{40, 0, 0} << 59 << 5 << Best{59, 0, 0} << QStringLiteral("00分 59秒")
        << QStringLiteral("ド素人クリア")
        << QStringLiteral(
               "クリア！！\r初段になりました。\rレベルの横の ↻ のボタンで、つぎのレベルにすすめます。");
    QTest::addRow("both lamps lit before: stored, no announcement")
        << 0 << true << Best{50, 0, 0} << Best{40, 0, 0} << 45 << 0 << Best{45, 50, 0}
        << QStringLiteral("00分 45秒") << idle << QString();
    QTest::addRow("Syodan kana alone")
        << 1 << false << Best{85, 0, 0} << Best{90, 0, 0} << 79 << 1 << Best{79, 85, 0}
        << QStringLiteral("01分 19秒") << QStringLiteral("カナで入力をクリア") << QString();
    QTest::addRow("Syodan 80 is not under the target")
        << 1 << false << Best{85, 0, 0} << Best{79, 0, 0} << 80 << 0 << Best{80, 85, 0}
        << QStringLiteral("01分 20秒") << idle << QString();
    QTest::addRow("Syodan cleared in kana, 79")
        << 1 << false << Best{85, 0, 0} << Best{60, 0, 0} << 79 << 0 << Best{79, 85, 0}
        << QStringLiteral("01分 19秒") << QStringLiteral("初段クリア")
        << QStringLiteral(
               "クリア！！\r師範になりました。\rレベルの横の ↻ のボタンで、つぎのレベルにすすめます。");
    QTest::addRow("Sihan cleared")
        << 2 << true << none << Best{70, 0, 0} << 42 << 2 << Best{42, 0, 0} << QStringLiteral("00分 42秒")
        << QStringLiteral("師範クリア")
        << QStringLiteral(
               "クリア！！\r名人になりました。\rレベルの横の ↻ のボタンで、つぎのレベルにすすめます。");
    QTest::addRow("Meijin cleared") << 3 << false << Best{200, 0, 0} << Best{149, 0, 0} << 149 << 0
                                    << Best{149, 200, 0} << QStringLiteral("02分 29秒")
                                    << QStringLiteral("名人クリア")
                                    << QStringLiteral("クリア！！\r完全制覇でございます。");
}

void TestResults::sequence() {
    QFETCH(int, level);
    QFETCH(bool, roma);
    QFETCH(Best, before);
    QFETCH(Best, other);
    QFETCH(int, seconds);
    QFETCH(int, misses);
    QFETCH(Best, after);
    QFETCH(QString, first);
    QFETCH(QString, line8);
    QFETCH(QString, box);

    TempProgramDir dir;
    RecordingBoxes boxes;
    const QByteArray original = rankedSettings(level, roma, before, other);
    dir.writeSettings(original);
    writeWordFiles(dir);
    auto form = showForm();
    QCOMPARE(form->session().level(), level);
    QCOMPARE(form->session().mode() == InputMode::Alphanumeric, roma);

    // While the box is open the sequence stands still with everything locked.
    bool heldWhileOpen = false;
    boxes.onShow = [&](const RecordingBoxes::Box&) {
        heldWhileOpen = !ui(*form).EndTimer->isActive() && form->session().resultSecond() == 8 &&
                        allButtons(*form, false);
    };

    QVERIFY(playDrill(*form, seconds, misses));
    bool locked = false;
    const QStringList lines = runSequence(*form, &locked);
    QVERIFY(locked);

    // A time that becomes the drill's best is called a new record in the same step.
    const bool newBest = misses <= 5 && after[0] != before[0];
    const QString time = QStringLiteral("タイム　%1分%2秒")
                             .arg(seconds / 60, 2, 10, QLatin1Char('0'))
                             .arg(seconds % 60, 2, 10, QLatin1Char('0')) +
                         (newBest ? QStringLiteral("　新記録！") : QString());
    const QString missText = QStringLiteral("まちがい数　%1回").arg(misses);
    QStringList expected{"おしまい", "おしまい", missText, missText, missText, time, time, time};
    if (line8.isEmpty()) {
        expected << drill::StartPrompt;
    } else {
        expected << line8 << line8 << line8 << line8 << drill::StartPrompt;
    }
    QCOMPARE(lines, expected);

    // Back to idle: the next drill can begin, on the same level.
    QVERIFY(!ui(*form).EndTimer->isActive());
    QVERIFY(allButtons(*form, true));
    QVERIFY(form->session().waitingForStart());
    QCOMPARE(ui(*form).MissLabel->text(), QStringLiteral("0"));
    QCOMPARE(ui(*form).TimeLabel->text(), QStringLiteral("00分00秒"));
    QCOMPARE(form->session().level(), level);

    if (box.isEmpty()) {
        QVERIFY2(boxes.boxes.isEmpty(), qPrintable(boxes.texts().join(" | ")));
    } else {
        QCOMPARE(boxes.boxes.size(), 1);
        QCOMPARE(boxes.boxes[0].kind, RecordingBoxes::Information);
        QCOMPARE(boxes.boxes[0].caption, QStringLiteral("情報"));
        QCOMPARE(boxes.boxes[0].text, box);
        QVERIFY(heldWhileOpen);
        QVERIFY(ui(*form).LED1->Lit() && ui(*form).LED2->Lit());
        QVERIFY(form->windowTitle().contains(QStringLiteral("★★★")));
    }
    QCOMPARE(ui(*form).RankLabel[1]->text(), first);

    // Exactly the prescribed ranking, and nothing else in the file changed.
    QCOMPARE(dir.settings(), rankedSettings(level, roma, after, other));
    if (after == before) QCOMPARE(dir.settings(), original);
}

void TestResults::buttonsLockedDuringSequence() {
    TempProgramDir dir;
    dir.writeSettings(rankedSettings(0, true, {0, 0, 0}, {40, 0, 0}));
    RecordingBoxes boxes;
    auto form = showForm();
    QVERIFY(playDrill(*form, 59, 0));
    for (int tick = 1; tick <= 7; ++tick)
        form->session().resultTick();

    // A learner clicking about before the time is written changes nothing.
    for (QWidget* w : form->commandButtons())
        QTest::mouseClick(static_cast<QAbstractButton*>(w), Qt::LeftButton);
    QCOMPARE(form->session().level(), 0);
    QVERIFY(form->session().mode() == InputMode::Alphanumeric);
    QCOMPARE(drill::lineText(*form), QStringLiteral("タイム　00分59秒　新記録！"));
    QCOMPARE(form->session().resultSecond(), 7);
    QVERIFY(ui(*form).EndTimer->isActive());

    form->session().resultTick();
    QCOMPARE(drill::lineText(*form), QStringLiteral("ド素人クリア"));
    QCOMPARE(boxes.texts(),
             QStringList{QStringLiteral(
                 "クリア！！\r初段になりました。\rレベルの横の ↻ のボタンで、つぎのレベルにすすめます。")});
    QVERIFY(allButtons(*form, false));
    // Clearing a level does not move the learner up; KirikaeBtn does, once idle.
    QCOMPARE(form->session().level(), 0);
    QVERIFY(ui(*form).LevelLabel[2]->isEnabled());
    for (int tick = 9; tick <= 12; ++tick)
        form->session().resultTick();
    QVERIFY(allButtons(*form, true));
    QTest::mouseClick(ui(*form).KirikaeBtn, Qt::LeftButton);
    QCOMPARE(form->session().level(), 1);
}

void TestResults::writeFailureReturnsToIdle() {
    TempProgramDir dir;
    // A directory where the settings file should be: every write fails.
    QVERIFY(QDir().mkpath(dir.settingsPath()));
    RecordingBoxes boxes;
    auto form = showForm();
    QVERIFY(playDrill(*form, 50, 0));
    const QStringList lines = runSequence(*form);

    QCOMPARE(lines.size(), 9);  // ended at tick 8
    QCOMPARE(lines.back(), drill::StartPrompt);
    QCOMPARE(boxes.boxes.size(), 1);
    QCOMPARE(boxes.boxes[0].kind, RecordingBoxes::Error);
    QCOMPARE(boxes.boxes[0].caption, QStringLiteral("ピコラム"));
    QVERIFY2(boxes.boxes[0].text.endsWith(QStringLiteral("Picoram.ini に書き込めません.")),
             qPrintable(boxes.boxes[0].text));

    // Not stuck: idle, unlocked, and a new drill's result runs again.
    QVERIFY(!ui(*form).EndTimer->isActive());
    QVERIFY(allButtons(*form, true));
    QVERIFY(form->session().waitingForStart());
    QVERIFY(!ui(*form).LED1->Lit());
    QTest::mouseClick(ui(*form).RestartBtn, Qt::LeftButton);
    QVERIFY(ui(*form).MainPanel->hasFocus());
    QVERIFY(playDrill(*form, 55, 7));
    QCOMPARE(runSequence(*form).size(), 9);
    QCOMPARE(boxes.boxes.size(), 1);  // 7 misses: nothing to write, nothing to report
    QVERIFY(QFileInfo(dir.settingsPath()).isDir());
}

// What the learner reads under the time from the misses' step on: keys a second and
// accuracy, until the next drill starts.
void TestResults::measuresUnderTheTime() {
    TempProgramDir dir;
    RecordingBoxes boxes;
    auto form = showForm();
    qint64 now = 0;
    form->session().setKeyClockForTesting([&] { return now; });
    QLabel* label = form->findChild<QLabel*>(QStringLiteral("MeasuresLabel"));
    QVERIFY(label);
    QVERIFY(label->isHidden());
    drill::space(*form);
    for (int i = 0; i < 2; ++i) {
        now += 300;
        miss(*form);
    }
    for (int i = 0; i < 23; ++i)
        form->session().clockTick();
    for (int key = 0; key < 100 && form->session().state() == DrillSession::State::Running; ++key) {
        now += 500;
        drill::typeExpected(*form);
    }
    QVERIFY(form->session().state() == DrillSession::State::Finishing);

    form->session().resultTick();
    QVERIFY(label->isHidden());
    form->session().resultTick();
    // 46 right keys in 23.6 seconds, 2 misses.
    QVERIFY(label->isVisible());
    QCOMPARE(label->text(), QStringLiteral("1.9 打鍵/秒　正確率 95%"));
    QCOMPARE(label->accessibleName(), QStringLiteral("1秒に 1.9 打鍵、正確率 95 パーセント"));
    // Whole on its line, clear of the time and the hands, inside the window.
    QVERIFY(label->fontMetrics().horizontalAdvance(label->text()) <= label->width());
    // Room for a second line: characters a minute above, for the drills that count them.
    QVERIFY(2 * label->fontMetrics().lineSpacing() <= label->height());
    for (QWidget* w :
         {static_cast<QWidget*>(ui(*form).TimeLabel), static_cast<QWidget*>(ui(*form).HandHidariImage),
          static_cast<QWidget*>(ui(*form).HandMigiImage), static_cast<QWidget*>(ui(*form).CloseBtn)})
        QVERIFY2(!label->geometry().intersects(w->geometry()), qPrintable(w->objectName()));
    QVERIFY(form->rect().contains(label->geometry()));
    drill::tickEndTimer(*form, 3);
    drill::snapshot(*form, QStringLiteral("result_measures"));

    runSequence(*form);
    QVERIFY(form->session().waitingForStart());
    QVERIFY(label->isVisible());
    QCOMPARE(label->text(), QStringLiteral("前回　1.9 打鍵/秒　正確率 95%"));
    QVERIFY(label->fontMetrics().horizontalAdvance(label->text()) <= label->width());
    drill::snapshot(*form, QStringLiteral("result_measures_idle"));
    drill::space(*form);
    QVERIFY(label->isHidden());
    QVERIFY(label->accessibleName().isEmpty());
}

// Provides main() with the application object that the widgets need. The moc file is included
// after it because the Q_OBJECT class is defined in this source file, not in a header.
QTEST_MAIN(TestResults)
#include "tst_results.moc"
