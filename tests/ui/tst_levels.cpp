// The level display and the level and mode buttons, driven through the practice window.
#include <QDir>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "ui/widgets/lamp.h"
#include "ui/practice/practice_window.h"
#include "drill_keys.h"
#include "test_support.h"

using Times = QList<QPair<QString, int>>;
// The alias is needed by the macros: written out, the type has a comma, which the preprocessor
// would take for the end of an argument here and in QFETCH.
Q_DECLARE_METATYPE(Times)

namespace {
// The text of a place without a time, down to the single space between minutes and seconds.
const QString Empty = QStringLiteral("--分 --秒");
const QColor White(255, 255, 255);
const QColor Yellow(255, 255, 0);

// The level, 英数 (roma) or カナ, and these best times.
QByteArray rankedSettings(int level, bool roma, const Times& ranking) {
    // Levels count from 0, Sirouto, to 3, Meijin. Each entry of the ranking is a key ending in its
    // place, with the time in seconds: OneAbc_1 with 59 is a first place of 59 seconds.
    return settingsFile(level, roma ? InputMode::Alphanumeric : InputMode::Kana, rankingSection(ranking));
}

QList<bool> labelStates(const PracticeWindow& f) {
    QList<bool> s;
    // The widgets count from 1 and the list from 0, so entry 0 is the state of LevelLabel[1].
    for (int i = 1; i <= 4; ++i)
        s << ui(f).LevelLabel[i]->isEnabled();
    return s;
}

// Gives 1 to 4 for the one yellow panel, 0 for none, -1 for more than one and -2 as soon as a
// panel is neither yellow nor white. The caller's single comparison with the expected number thus
// also proves that the others are white.
int yellowPanel(const PracticeWindow& f) {
    int found = 0;
    for (int i = 1; i <= 4; ++i) {
        const QColor c = ui(f).LevelPanel[i]->palette().color(QPalette::Window);
        if (c == Yellow)
            found = found ? -1 : i;
        else if (c != White)
            return -2;
    }
    return found;
}

QStringList rankTexts(const PracticeWindow& f) {
    return {ui(f).RankLabel[1]->text(), ui(f).RankLabel[2]->text(), ui(f).RankLabel[3]->text()};
}

// A drill half done, so a button's return to idle shows: two keys typed, one missed,
// five seconds on the clock. False when it did not get that far.
bool dirtyDrill(PracticeWindow& f) {
    // Everything checkIdle looks at for the drill has to be moved off its resting value here, or
    // the check after a click would pass even if the button did nothing.
    drill::space(f);
    drill::typeExpected(f);
    drill::typeExpected(f);
    // The ticks are called by hand, so the test gets its five seconds without waiting for them.
    for (int i = 0; i < 5; ++i)
        f.session().clockTick();
    // Read only after the two right keys, as the expected key moves on with each. The miss is
    // typed as q, or as w when q itself is asked for, so it is wrong in every case.
    const drill::ExpectedKey asked = drill::expectedKey(f.session().display());
    drill::typeChar(f, asked.ch == QLatin1Char('q') ? u'w' : u'q');
    f.session().missMarkTick();
    f.session().missMarkTick();
    // Confirms the spoiled state through the window's own labels. Callers wrap the call in
    // QVERIFY, so a drill that never got going fails there and not later as a misleading pass.
    return !f.session().waitingForStart() && ui(f).MissLabel->text() == QStringLiteral("1") &&
           ui(f).TimeLabel->text() == QStringLiteral("00分05秒") && ui(f).TypeTimer->isActive();
}

// The counterpart of dirtyDrill: its miss, its clock and the running timer must all be gone and
// the start prompt back.
void checkIdle(const PracticeWindow& f) {
    QVERIFY(f.session().waitingForStart());
    QCOMPARE(drill::lineText(f), drill::StartPrompt);
    QCOMPARE(ui(f).MissLabel->text(), QStringLiteral("0"));
    QCOMPARE(ui(f).MondaiKazuLabel->text(), QStringLiteral("0"));
    QCOMPARE(ui(f).TimeLabel->text(), QStringLiteral("00分00秒"));
    QVERIFY(!ui(f).TypeTimer->isActive());
    // After a click on a button the keys have to go to the panel again. A focused push button
    // would take the space that starts a drill as another click.
    QVERIFY(ui(f).MainPanel->hasFocus());
}
}  // namespace

// Drives a real practice window from settings files written for each case. Every slot, or every
// data row, has its own temporary directory and window: the settings are written first, the window
// opens on them, a button may be clicked after dirtyDrill has left traces, and the labels, panels
// and lamps are compared. The directory is declared before the window so that it outlives it.
class TestLevels : public QObject {
    Q_OBJECT
private slots:
    void display_data();
    void display();
    void kirikae_data();
    void kirikae();
    void modeButtons_data();
    void modeButtons();
    void restartRereadsTheSettings();
    void snapshots();
};

// Which level opens, what clears and how the places read are the core's rule; these rows
// are the window drawing it: labels, panel, lamps, captions.
void TestLevels::display_data() {
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QList<bool>>("labels");
    // The panel counts from 1, one more than the level given to rankedSettings: level 3 is
    // expected on panel 4.
    QTest::addColumn<int>("panel");
    QTest::addColumn<bool>("led1");
    QTest::addColumn<bool>("led2");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QStringList>("ranks");

    const QList<bool> onlyFirst{true, false, false, false};
    // The empty settings tell display() to write no file at all.
    QTest::addRow("first start, no settings file")
        << QByteArray() << onlyFirst << 1 << false << false
        << QStringLiteral("一文字を順番に出題 --- 英数入力 ---") << QStringLiteral("目標　６０秒")
        << QStringLiteral("/46") << QStringList{Empty, Empty, Empty};
    // One time for each mode lights both lamps. 59 is just below the target of 60 seconds, and
    // only the alphanumeric time appears among the places, as that is the mode shown.
    QTest::addRow("Sirouto cleared with 59 and 1")
        << rankedSettings(0, true, {{"OneAbc_1", 59}, {"OneKana_1", 1}})
        << QList<bool>{true, true, false, false} << 1 << true << true
        << QStringLiteral("一文字を順番に出題 --- 英数入力 クリア済み ---　★★★　ド素人クリア　★★★")
        << QStringLiteral("目標　６０秒") << QStringLiteral("/46")
        << QStringList{QStringLiteral("00分 59秒"), Empty, Empty};
    // The current level and the enabled labels are separate matters: the window opens on Syodan
    // with panel 2 yellow although that level's label is disabled. Kana has 45 questions here,
    // against 46 for the alphanumeric mode.
    QTest::addRow("Syodan times alone open Sihan but not Syodan")
        << rankedSettings(1, false, {{"OneAbcRandom_1", 79}, {"OneKanaRandom_1", 41}})
        << QList<bool>{true, false, true, false} << 2 << true << true
        << QStringLiteral("一文字をバラバラに出題 --- カナ入力 クリア済み ---　★★★　初 段クリア　★★★")
        << QStringLiteral("目標　８０秒") << QStringLiteral("/45")
        << QStringList{QStringLiteral("00分 41秒"), Empty, Empty};
    // Checks the time format at its edges: 61 gives 01分 01秒, 600 gives 10分 00秒, and 6000 gives
    // 100分 00秒, where the minutes go beyond two digits and aren't cut.
    QTest::addRow("Meijin in Kana, all three places")
        << rankedSettings(3, false, {{"WordKana60_1", 61}, {"WordKana60_2", 600}, {"WordKana60_3", 6000}})
        << onlyFirst << 4 << false << true << QStringLiteral("一文字を６０問出題 --- カナ入力 クリア済み ---")
        << QStringLiteral("目標　１５０秒") << QStringLiteral("/60")
        << QStringList{QStringLiteral("01分 01秒"), QStringLiteral("10分 00秒"),
                       QStringLiteral("100分 00秒")};
    // 149 seconds is 2 * 60 + 29, shown as 02分 29秒, one second below the target of 150.
    QTest::addRow("Meijin cleared, everything open")
        << rankedSettings(3, true,
                          {{"OneAbc_1", 50},
                           {"OneKana_1", 50},
                           {"OneAbcRandom_1", 70},
                           {"OneKanaRandom_1", 70},
                           {"WordAbc30_1", 70},
                           {"WordKana30_1", 70},
                           {"WordAbc60_1", 149},
                           {"WordKana60_1", 120}})
        << QList<bool>{true, true, true, true} << 4 << true << true
        << QStringLiteral("一文字を６０問出題 --- 英数入力 クリア済み ---　★★★　名 人クリア　★★★")
        << QStringLiteral("目標　１５０秒") << QStringLiteral("/60")
        << QStringList{QStringLiteral("02分 29秒"), Empty, Empty};
}

void TestLevels::display() {
    QFETCH(QByteArray, settings);
    QFETCH(QList<bool>, labels);
    QFETCH(int, panel);
    QFETCH(bool, led1);
    QFETCH(bool, led2);
    QFETCH(QString, title);
    QFETCH(QString, target);
    QFETCH(QString, count);
    QFETCH(QStringList, ranks);

    TempProgramDir dir;
    // Has to come before showForm(), because the comparisons below are about what the window read
    // while opening.
    if (!settings.isEmpty()) dir.writeSettings(settings);
    auto form = showForm();

    // What the window shows right after it opened.
    QCOMPARE(labelStates(*form), labels);
    QCOMPARE(yellowPanel(*form), panel);
    QCOMPARE(ui(*form).LED1->Lit(), led1);
    QCOMPARE(ui(*form).LED2->Lit(), led2);
    QCOMPARE(form->windowTitle(), title);
    QCOMPARE(ui(*form).MokuhyouLabel->text(), target);
    QCOMPARE(ui(*form).KazuLabel->text(), count);
    QCOMPARE(rankTexts(*form), ranks);
    // Displaying never writes.
    QCOMPARE(dir.settings(), settings);
}

// The next level's whole table is the core's; the window goes up, stays and goes back.
void TestLevels::kirikae_data() {
    QTest::addColumn<int>("level");
    QTest::addColumn<Times>("ranking");
    QTest::addColumn<int>("next");

    // Each list contains the one before it, so clearing a level implies that the lower ones are
    // cleared too. The times stay below the targets shown elsewhere in these tests: 50 for 60, 70
    // for 80, 140 for 150.
    const Times sirouto{{"OneAbc_1", 50}, {"OneKana_1", 50}};
    const Times syodan = sirouto + Times{{"OneAbcRandom_1", 70}, {"OneKanaRandom_1", 70}};
    const Times sihan = syodan + Times{{"WordAbc30_1", 70}, {"WordKana30_1", 70}};
    const Times all = sihan + Times{{"WordAbc60_1", 140}, {"WordKana60_1", 140}};

    QTest::addRow("Sirouto, nothing cleared: stays") << 0 << Times{} << 0;
    QTest::addRow("Sirouto cleared: up to Syodan") << 0 << sirouto << 1;
    QTest::addRow("Syodan not cleared: back to Sirouto") << 1 << sirouto << 0;
    QTest::addRow("Meijin cleared: back to Sirouto") << 3 << all << 0;
}

void TestLevels::kirikae() {
    QFETCH(int, level);
    QFETCH(Times, ranking);
    QFETCH(int, next);

    TempProgramDir dir;
    dir.writeSettings(rankedSettings(level, true, ranking));
    drill::writeWordFile(dir, InputMode::Alphanumeric, QStringLiteral("ABC"));
    auto form = showForm();
    QCOMPARE(form->session().level(), level);
    // In the row where the level stays, this is what makes the click visible: the level is the
    // same before and after, but the drill has to be back at its start.
    QVERIFY(dirtyDrill(*form));

    QTest::mouseClick(ui(*form).KirikaeBtn, Qt::LeftButton);

    QCOMPARE(form->session().level(), next);
    // Levels count from 0 and panels from 1.
    QCOMPARE(yellowPanel(*form), next + 1);
    // Only the first two levels are landed on here.
    const QStringList titles{QStringLiteral("一文字を順番に出題"), QStringLiteral("一文字をバラバラに出題")};
    const QStringList targets{QStringLiteral("目標　６０秒"), QStringLiteral("目標　８０秒")};
    // Only the start is compared, since the rest of the title depends on the mode and on what is
    // cleared, which differs between the rows.
    QVERIFY(form->windowTitle().startsWith(titles.at(next)));
    QCOMPARE(ui(*form).MokuhyouLabel->text(), targets.at(next));
    QCOMPARE(ui(*form).KazuLabel->text(), QStringLiteral("/46"));
    checkIdle(*form);
    // Changing the level must leave the input mode alone.
    QVERIFY(form->session().mode() == InputMode::Alphanumeric);
}

void TestLevels::modeButtons_data() {
    // The mode the window starts in, the object name of the button to click, and the mode expected
    // afterwards. Where the two modes are equal, the click has nothing to switch but must still
    // put the drill back to its start.
    QTest::addColumn<bool>("startRoma");
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("roma");

    QTest::addRow("KanaBtn from Roma") << true << "KanaBtn" << false;
    QTest::addRow("RomaBtn from Kana") << false << "RomaBtn" << true;
    QTest::addRow("RomaBtn again restarts") << true << "RomaBtn" << true;
    QTest::addRow("KanaBtn again restarts") << false << "KanaBtn" << false;
    QTest::addRow("KanaBtnP from Roma") << true << "KanaBtnP" << false;
    QTest::addRow("RomaBtnP from Kana") << false << "RomaBtnP" << true;
    QTest::addRow("RomaBtnP in Roma") << true << "RomaBtnP" << true;
    QTest::addRow("KanaBtnP in Kana") << false << "KanaBtnP" << false;
}

void TestLevels::modeButtons() {
    QFETCH(bool, startRoma);
    QFETCH(QString, button);
    QFETCH(bool, roma);

    TempProgramDir dir;
    // The two modes have different times, so the places show which mode's list is on display.
    // Against the 80 second target 44 clears the alphanumeric mode and 90 doesn't clear Kana, so
    // the two titles differ as well.
    dir.writeSettings(rankedSettings(
        1, startRoma, {{"OneAbcRandom_1", 44}, {"OneKanaRandom_1", 90}, {"OneKanaRandom_2", 95}}));
    auto form = showForm();
    QVERIFY(dirtyDrill(*form));

    // Searched as QAbstractButton, so one column can name push buttons and tool buttons alike.
    auto* b = form->findChild<QAbstractButton*>(button);
    QVERIFY(b);
    QTest::mouseClick(b, Qt::LeftButton);

    QCOMPARE(form->session().mode() == InputMode::Alphanumeric, roma);
    QCOMPARE(ui(*form).RomaBtn->isChecked(), roma);
    QCOMPARE(ui(*form).KanaBtn->isChecked(), !roma);
    QCOMPARE(ui(*form).RomaBtn->font().bold(), roma);
    QCOMPARE(ui(*form).KanaBtn->font().bold(), !roma);
    // Exactly one of the two pictures may show, so both are checked.
    QCOMPARE(ui(*form).MainImage->isVisible(), roma);
    QCOMPARE(ui(*form).MainImage2->isVisible(), !roma);
    QCOMPARE(form->session().level(), 1);
    QCOMPARE(yellowPanel(*form), 2);
    // The lamps tell what is cleared in each mode, not which mode is on, so both branches below
    // expect the same pair.
    QVERIFY(ui(*form).LED1->Lit());
    QVERIFY(!ui(*form).LED2->Lit());
    if (roma) {
        QCOMPARE(ui(*form).KazuLabel->text(), QStringLiteral("/46"));
        QCOMPARE(form->windowTitle(), QStringLiteral("一文字をバラバラに出題 --- 英数入力 クリア済み ---"));
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(rankTexts(*form), (QStringList{QStringLiteral("00分 44秒"), Empty, Empty}));
    } else {
        QCOMPARE(ui(*form).KazuLabel->text(), QStringLiteral("/45"));
        QCOMPARE(form->windowTitle(), QStringLiteral("一文字をバラバラに出題 --- カナ入力 ---"));
        QCOMPARE(rankTexts(*form),
                 (QStringList{QStringLiteral("01分 30秒"), QStringLiteral("01分 35秒"), Empty}));
    }
    checkIdle(*form);
}

void TestLevels::restartRereadsTheSettings() {
    TempProgramDir dir;
    dir.writeSettings(rankedSettings(0, true, {{"OneKana_1", 20}}));
    auto form = showForm();
    // The state before: with only the Kana time stored, the first lamp is dark and the second
    // level closed. Without these two checks the ones after the click would prove nothing.
    QVERIFY(!ui(*form).LED1->Lit());
    QVERIFY(!ui(*form).LevelLabel[2]->isEnabled());
    QVERIFY(dirtyDrill(*form));

    // Nothing is cached: a time stored behind the window's back shows at once.
    dir.writeSettings(rankedSettings(0, true, {{"OneKana_1", 20}, {"OneAbc_1", 30}}));
    QTest::mouseClick(ui(*form).RestartBtn, Qt::LeftButton);

    QVERIFY(ui(*form).LED1->Lit());
    QVERIFY(ui(*form).LevelLabel[2]->isEnabled());
    QCOMPARE(ui(*form).RankLabel[1]->text(), QStringLiteral("00分 30秒"));
    QVERIFY(form->windowTitle().endsWith(QStringLiteral("　★★★　ド素人クリア　★★★")));
    QCOMPARE(form->session().level(), 0);
    QVERIFY(form->session().mode() == InputMode::Alphanumeric);
    checkIdle(*form);
}

// Pictures of the window on each level, for a person to look at:
//   PICORAM_SNAPSHOT_DIR=/tmp/levels build-dir/tests/tst_levels snapshots
void TestLevels::snapshots() {
    const QString out = qEnvironmentVariable("PICORAM_SNAPSHOT_DIR");
    if (out.isEmpty()) QSKIP("set PICORAM_SNAPSHOT_DIR to write the pictures");
    // Creates missing parent directories too, and an existing directory is no error.
    QDir().mkpath(out);
    struct Shot {
        const char* file;
        int level;
        bool roma;
        Times ranking;
    };
    const Times sirouto{{"OneAbc_1", 50}, {"OneAbc_2", 55}, {"OneAbc_3", 58}, {"OneKana_1", 45}};
    const Shot shots[] = {
        {"level0_sirouto_cleared.png", 0, true, sirouto},
        {"level1_syodan_kana_one_lamp.png", 1, false,
         sirouto + Times{{"OneKanaRandom_1", 75}, {"OneKanaRandom_2", 81}}},
        {"level2_sihan_unlit.png", 2, true, sirouto},
        {"level3_meijin_cleared.png", 3, false, Times{{"WordKana60_1", 120}, {"WordAbc60_1", 149}}},
    };
    for (const Shot& s : shots) {
        // A new directory and window for every picture. The window is destroyed first, being
        // declared later.
        TempProgramDir dir;
        dir.writeSettings(rankedSettings(s.level, s.roma, s.ranking));
        auto form = showForm();
        // grab() leaves out the frame, so the title is drawn above the picture.
        const QPixmap body = form->grab();
        // 22 pixels more than the window's picture, for a title strip along the top; the picture
        // itself is drawn from y = 22 down.
        QPixmap shot(body.width(), body.height() + 22);
        shot.fill(QColor(0, 0, 128));
        QPainter p(&shot);
        p.setPen(Qt::white);
        p.setFont(form->font());
        p.drawText(QRect(6, 0, shot.width() - 12, 22), Qt::AlignVCenter, form->windowTitle());
        p.drawPixmap(0, 22, body);
        // Painting has to be over before the pixmap is saved, and the painter would otherwise stay
        // active until the end of the loop's body.
        p.end();
        // The format follows from the .png ending of the file name.
        QVERIFY(shot.save(out + QLatin1Char('/') + QLatin1String(s.file)));
        // The level column enlarged, to see the lamps and the greyed labels.
        const QPixmap column = ui(*form).LevelBox->grab();
        // Goes beside the full picture with a prefix, as in column_level0_sirouto_cleared.png, at
        // three times the size.
        QVERIFY(
            column.scaled(column.size() * 3).save(out + QStringLiteral("/column_") + QLatin1String(s.file)));
    }
}

QTEST_MAIN(TestLevels)
#include "tst_levels.moc"
