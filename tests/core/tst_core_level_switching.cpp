// The level and mode a drill is in: which levels are open from the best times, the
// level button, the mode buttons and the restart, and what the level display says.
// The level table's own rules are in tst_core_levels; here they are read through the
// session, from the settings file it opens with.
#include <QTest>

#include "core/progress/drill_session.h"
#include "core/plans/level_table.h"
#include "session_fixture.h"

using namespace sessionfixture;

using Times = QList<QPair<QString, int>>;
// The macro needs the alias: written out, the comma in QPair<QString, int> would split the type
// into two macro arguments.
Q_DECLARE_METATYPE(Times)

namespace {
// What a ranking place shows when it has no time, and also when the time stored for it is 0.
const QString Empty = QStringLiteral("--分 --秒");

// Writes the times as a [Ranking] section and passes it on with the level and mode the session is
// to open in. {"OneAbc_1", 59} becomes the line OneAbc_1=59: the drill, its place from 1 to 3, and
// the seconds. An empty list leaves just the section's heading.
QByteArray rankingFile(int level, InputMode mode, const Times& ranking) {
    QByteArray lines = "[Ranking]\n";
    for (const auto& [key, value] : ranking)
        lines += key.toLatin1() + '=' + QByteArray::number(value) + '\n';
    return settingsFile(level, mode, lines);
}

// Copies the flags of the four levels into a list, so that one QCOMPARE can hold them against a
// table column.
QList<bool> openLevels(const DrillSession& s) {
    const auto& open = s.display().level.open;
    return {open[0], open[1], open[2], open[3]};
}

QStringList rankTexts(const DrillSession& s) {
    const auto& r = s.display().level.rankTexts;
    return {r[0], r[1], r[2]};
}

// A drill half done: a right key, a miss and some seconds, so a reset shows.
void halfDone(Fixture& fx, DrillSession& s) {
    // The words must be in place before the drill starts, since the callers also open on the word
    // levels. Each file holds a single entry, so the first question of a word drill is known.
    fx.writeWords(InputMode::Alphanumeric, QStringLiteral("AB"));
    fx.writeWords(InputMode::Kana, QStringLiteral("かき"));
    startWithSpace(s);
    QCOMPARE(s.state(), DrillSession::State::Running);
    typeExpected(s);
    type(s, stroke(u'!', ssShift, '1'));  // asked nowhere: a miss in every mode
    QCOMPARE(s.display().misses, 1);
    letTheMarkGo(s);
    // The clock is moved by direct calls, so the test does not wait for real time.
    for (int i = 0; i < 12; ++i)
        s.clockTick();
}

// What each button must leave behind, from whichever level or mode the drill was in: the start
// prompt, counters and time back at zero, and no guide text. A failed check returns from this
// helper alone, and the calling test then runs on.
void checkIdle(const DrillSession& s) {
    QVERIFY(s.waitingForStart());
    QCOMPARE(s.state(), DrillSession::State::Idle);
    QCOMPARE(lineText(s), StartPrompt);
    QCOMPARE(s.display().misses, 0);
    QCOMPARE(s.display().answered, 0);
    QCOMPARE(s.display().time, QStringLiteral("00分00秒"));
    QVERIFY(s.display().guideRest.isEmpty());
    // A clean display is not enough: a timer still running would go on firing behind the start
    // prompt.
    QVERIFY(!timer(s, "TypeTimer").isActive());
    QVERIFY(!timer(s, "HintTimer").isActive());
}
}  // namespace

// Each test opens a session on a settings text with chosen best times and reads the results from
// its display. The button tests first bring a drill to its middle with halfDone, press the button,
// and end with checkIdle, so they cover the reset as well as the new level or mode.
class TestCoreLevelSwitching : public QObject {
    Q_OBJECT
private slots:
    void display_data();
    void display();
    void nextLevel_data();
    void nextLevel();
    void selectMode_data();
    void selectMode();
    void buttonsRereadTheSettings_data();
    void buttonsRereadTheSettings();
};

// The rows show a title growing in steps: the level's description, the mode, クリア済み once that mode
// is cleared, and the stars once the whole level is. A level opens when the one before it is
// cleared, whatever the state of the levels further down.
void TestCoreLevelSwitching::display_data() {
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QList<bool>>("open");
    QTest::addColumn<int>("level");
    QTest::addColumn<QList<bool>>("cleared");  // 英数, カナ, ローマ字
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QStringList>("ranks");

    const auto abc = InputMode::Alphanumeric;
    const auto kana = InputMode::Kana;
    const auto romaji = InputMode::Romaji;
    const QList<bool> onlyFirst{true, false, false, false};
    const QList<bool> none{false, false, false};
    // With nothing stored the session comes up on the first level in 英数.
    QTest::addRow("first start, no settings file")
        << QByteArray() << onlyFirst << 0 << none << QStringLiteral("一文字を順番に出題 --- 英数入力 ---")
        << QStringLiteral("目標　６０秒") << QStringLiteral("/46") << QStringList{Empty, Empty, Empty};
    // A time clears its mode only when it is below the target, so 59 against 60 is just enough.
    // With both modes cleared the level is too, which opens the second one.
    QTest::addRow("Sirouto cleared with 59 and 1")
        << rankingFile(0, abc, {{"OneAbc_1", 59}, {"OneKana_1", 1}}) << QList<bool>{true, true, false, false}
        << 0 << QList<bool>{true, true, false}
        << QStringLiteral("一文字を順番に出題 --- 英数入力 クリア済み ---　★★★　ド素人クリア　★★★")
        << QStringLiteral("目標　６０秒") << QStringLiteral("/46")
        << QStringList{QStringLiteral("00分 59秒"), Empty, Empty};
    // One second more than the row above and 英数 is not cleared. カナ, the mode shown, still gets its
    // クリア済み, but the level gets no stars and the next one stays shut.
    QTest::addRow("60 does not clear")
        << rankingFile(0, kana, {{"OneAbc_1", 60}, {"OneKana_1", 30}}) << onlyFirst << 0
        << QList<bool>{false, true, false} << QStringLiteral("一文字を順番に出題 --- カナ入力 クリア済み ---")
        << QStringLiteral("目標　６０秒") << QStringLiteral("/45")
        << QStringList{QStringLiteral("00分 30秒"), Empty, Empty};
    // The same times seen from 英数: the flags stay the same, while title, count and ranking follow
    // the mode shown. 60 seconds turn into 01分 00秒.
    QTest::addRow("60 in the shown mode")
        << rankingFile(0, abc, {{"OneAbc_1", 60}, {"OneKana_1", 30}}) << onlyFirst << 0
        << QList<bool>{false, true, false} << QStringLiteral("一文字を順番に出題 --- 英数入力 ---")
        << QStringLiteral("目標　６０秒") << QStringLiteral("/46")
        << QStringList{QStringLiteral("01分 00秒"), Empty, Empty};
    // 79 and 41 are under 80, so this level is cleared and opens the third. The second needs times
    // on the first, which are absent, so it stays shut even while the session is on it.
    QTest::addRow("Syodan times alone open Sihan but not Syodan")
        << rankingFile(1, kana, {{"OneAbcRandom_1", 79}, {"OneKanaRandom_1", 41}})
        << QList<bool>{true, false, true, false} << 1 << QList<bool>{true, true, false}
        << QStringLiteral("一文字をバラバラに出題 --- カナ入力 クリア済み ---　★★★　初 段クリア　★★★")
        << QStringLiteral("目標　８０秒") << QStringLiteral("/45")
        << QStringList{QStringLiteral("00分 41秒"), Empty, Empty};
    // The places are filled from the first down: without a first time, the stored 70 and 80 do not
    // show.
    QTest::addRow("second place without a first")
        << rankingFile(0, abc, {{"OneAbc_2", 70}, {"OneAbc_3", 80}}) << onlyFirst << 0 << none
        << QStringLiteral("一文字を順番に出題 --- 英数入力 ---") << QStringLiteral("目標　６０秒")
        << QStringLiteral("/46") << QStringList{Empty, Empty, Empty};
    // A stored 0 counts as no time, and it hides the 70 behind it as well.
    QTest::addRow("third place behind an empty second")
        << rankingFile(0, abc, {{"OneAbc_1", 50}, {"OneAbc_2", 0}, {"OneAbc_3", 70}}) << onlyFirst << 0
        << QList<bool>{true, false, false} << QStringLiteral("一文字を順番に出題 --- 英数入力 クリア済み ---")
        << QStringLiteral("目標　６０秒") << QStringLiteral("/46")
        << QStringList{QStringLiteral("00分 50秒"), Empty, Empty};
    // 80 equals the target and so does not clear, while the 5 in カナ marks that mode cleared
    // although it is not the one shown. The session keeps to the level in the file even though
    // only the first is open.
    QTest::addRow("Sihan in 英数")
        << rankingFile(2, abc, {{"WordAbc30_1", 80}, {"WordAbc30_2", 95}, {"WordKana30_1", 5}}) << onlyFirst
        << 2 << QList<bool>{false, true, false} << QStringLiteral("単語を３０問出題 --- 英数入力 ---")
        << QStringLiteral("目標　８０秒") << QStringLiteral("/30")
        << QStringList{QStringLiteral("01分 20秒"), QStringLiteral("01分 35秒"), Empty};
    // Minutes are not carried into hours: 6000 seconds show as 100分 00秒, three digits wide. The
    // best time, 61, is well under 150.
    QTest::addRow("Meijin in kana, all three places")
        << rankingFile(3, kana, {{"WordKana60_1", 61}, {"WordKana60_2", 600}, {"WordKana60_3", 6000}})
        << onlyFirst << 3 << QList<bool>{false, true, false}
        << QStringLiteral("一文字を６０問出題 --- カナ入力 クリア済み ---")
        << QStringLiteral("目標　１５０秒") << QStringLiteral("/60")
        << QStringList{QStringLiteral("01分 01秒"), QStringLiteral("10分 00秒"),
                       QStringLiteral("100分 00秒")};
    QTest::addRow("Meijin cleared, everything open")
        << rankingFile(3, abc,
                       {{"OneAbc_1", 50},
                        {"OneKana_1", 50},
                        {"OneAbcRandom_1", 70},
                        {"OneKanaRandom_1", 70},
                        {"WordAbc30_1", 70},
                        {"WordKana30_1", 70},
                        {"WordAbc60_1", 149},
                        {"WordKana60_1", 120}})
        << QList<bool>{true, true, true, true} << 3 << QList<bool>{true, true, false}
        << QStringLiteral("一文字を６０問出題 --- 英数入力 クリア済み ---　★★★　名 人クリア　★★★")
        << QStringLiteral("目標　１５０秒") << QStringLiteral("/60")
        << QStringList{QStringLiteral("02分 29秒"), Empty, Empty};
    // ローマ字 can take the place of カナ: 50 in 英数 and 100 against romaji's own target of 110 clear the
    // level with no kana time at all.
    QTest::addRow("romaji with 英数 clears the level")
        << rankingFile(0, romaji, {{"OneAbc_1", 50}, {"OneRomaji_1", 100}})
        << QList<bool>{true, true, false, false} << 0 << QList<bool>{true, false, true}
        << QStringLiteral("一文字を順番に出題 --- ローマ字入力 クリア済み ---　★★★　ド素人クリア　★★★")
        << QStringLiteral("目標　１１０秒") << QStringLiteral("/46")
        << QStringList{QStringLiteral("01分 40秒"), Empty, Empty};
    // The limit is strict here too: 110 against 110 leaves the mode uncleared and the next level
    // shut.
    QTest::addRow("romaji on its own target: 110 does not clear")
        << rankingFile(0, romaji, {{"OneAbc_1", 50}, {"OneRomaji_1", 110}}) << onlyFirst << 0
        << QList<bool>{true, false, false} << QStringLiteral("一文字を順番に出題 --- ローマ字入力 ---")
        << QStringLiteral("目標　１１０秒") << QStringLiteral("/46")
        << QStringList{QStringLiteral("01分 50秒"), Empty, Empty};
}

void TestCoreLevelSwitching::display() {
    QFETCH(QByteArray, settings);
    QFETCH(QList<bool>, open);
    QFETCH(int, level);
    QFETCH(QList<bool>, cleared);
    QFETCH(QString, title);
    QFETCH(QString, target);
    QFETCH(QString, count);
    QFETCH(QStringList, ranks);

    Fixture fx(settings);
    const DrillSession& s = fx.s();
    const LevelDisplay& d = s.display().level;
    QCOMPARE(s.level(), level);
    QCOMPARE(d.level, level);
    QCOMPARE(openLevels(s), open);
    QCOMPARE((QList<bool>{d.modeCleared[0], d.modeCleared[1], d.modeCleared[2]}), cleared);
    QCOMPARE(d.title, title);
    QCOMPARE(d.targetText, target);
    QCOMPARE(s.display().countText, count);
    QCOMPARE(rankTexts(s), ranks);
    // Displaying never writes.
    QCOMPARE(fx.settingsBytes(), settings);
}

// KirikaeBtn: up a level once the one shown is cleared, else back to the first; from
// wherever the drill was, to idle.
void TestCoreLevelSwitching::nextLevel_data() {
    QTest::addColumn<int>("level");
    QTest::addColumn<Times>("ranking");
    QTest::addColumn<int>("next");
    QTest::addColumn<QList<bool>>("open");

    const Times sirouto{{"OneAbc_1", 50}, {"OneKana_1", 50}};
    // Each list is the one before plus the two times of one more level, so a list named for a
    // level has that level and those below it cleared.
    const Times syodan = sirouto + Times{{"OneAbcRandom_1", 70}, {"OneKanaRandom_1", 70}};
    const Times sihan = syodan + Times{{"WordAbc30_1", 70}, {"WordKana30_1", 70}};
    const Times all = sihan + Times{{"WordAbc60_1", 140}, {"WordKana60_1", 140}};
    const QList<bool> first{true, false, false, false};
    const QList<bool> two{true, true, false, false};
    const QList<bool> three{true, true, true, false};
    const QList<bool> four{true, true, true, true};

    QTest::addRow("Sirouto, nothing cleared: stays") << 0 << Times{} << 0 << first;
    // 英数 alone does not clear a level: it takes a second mode.
    QTest::addRow("Sirouto, one mode cleared: stays") << 0 << Times{{"OneAbc_1", 50}} << 0 << first;
    QTest::addRow("Sirouto cleared: up to Syodan") << 0 << sirouto << 1 << two;
    // Going back to the first level does not shut the second, since the times that opened it are
    // still stored.
    QTest::addRow("Syodan not cleared: back to Sirouto") << 1 << sirouto << 0 << two;
    QTest::addRow("Syodan cleared: up to Sihan") << 1 << syodan << 2 << three;
    QTest::addRow("Sihan not cleared (rank 1): back to Sirouto") << 2 << syodan << 0 << three;
    QTest::addRow("Sihan cleared: up to Meijin") << 2 << sihan << 3 << four;
    // Rank 0 on Sihan can only come from a hand-edited file; the table still says up.
    QTest::addRow("Sihan, nothing stored: up to Meijin") << 2 << Times{} << 3 << first;
    // There is no level above this one, so the button goes round to the first whether it is
    // cleared or not.
    QTest::addRow("Meijin cleared: back to Sirouto") << 3 << all << 0 << four;
    QTest::addRow("Meijin, nothing stored: back to Sirouto") << 3 << Times{} << 0 << first;
}

void TestCoreLevelSwitching::nextLevel() {
    QFETCH(int, level);
    QFETCH(Times, ranking);
    QFETCH(int, next);
    QFETCH(QList<bool>, open);

    Fixture fx(rankingFile(level, InputMode::Alphanumeric, ranking));
    DrillSession& s = fx.s();
    QCOMPARE(s.level(), level);
    // A drill is under way before the button is pressed, so the checks after it also prove that
    // the drill was dropped.
    halfDone(fx, s);

    s.nextLevel();

    QCOMPARE(s.level(), next);
    const LevelDisplay& d = s.display().level;
    QCOMPARE(d.level, next);
    QCOMPARE(openLevels(s), open);
    // Only the start of the title is compared, because its end depends on which modes the row has
    // cleared.
    QVERIFY(d.title.startsWith(levelInfo(next).description));
    QCOMPARE(d.targetText, levelInfo(next).targetText);
    QCOMPARE(s.display().countText, questionCount(next, InputMode::Alphanumeric));
    QCOMPARE(s.mode(), InputMode::Alphanumeric);
    checkIdle(s);
    // The next drill is one of that level: keys in order, at random, or the file's words.
    startWithSpace(s);
    QCOMPARE(s.state(), DrillSession::State::Running);
    // How much can be checked depends on the level: the first key in order is "A", a random key is
    // only known to be one character, and the word levels must ask the one word that halfDone
    // wrote.
    if (next == 0)
        QCOMPARE(lineText(s), QStringLiteral("A"));
    else if (next == 1)
        QCOMPARE(lineText(s).size(), 1);
    else
        QCOMPARE(lineText(s), QStringLiteral("AB"));
}

// The mode buttons, the same mode again included: idle in that mode, at the same level,
// its best times and target shown.
void TestCoreLevelSwitching::selectMode_data() {
    QTest::addColumn<InputMode>("from");
    QTest::addColumn<InputMode>("to");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QStringList>("ranks");

    const auto abc = InputMode::Alphanumeric;
    const auto kana = InputMode::Kana;
    const auto romaji = InputMode::Romaji;
    // All the rows share one set of times at a target of 80. 英数 with 44 is cleared and カナ with 90
    // is not, so the level stays uncleared and no title carries the stars.
    const QString abcTitle = QStringLiteral("一文字をバラバラに出題 --- 英数入力 クリア済み ---");
    const QString kanaTitle = QStringLiteral("一文字をバラバラに出題 --- カナ入力 ---");
    const QString romajiTitle = QStringLiteral("一文字をバラバラに出題 --- ローマ字入力 ---");
    const QString eighty = QStringLiteral("目標　８０秒");
    const QStringList abcRanks{QStringLiteral("00分 44秒"), Empty, Empty};
    const QStringList kanaRanks{QStringLiteral("01分 30秒"), QStringLiteral("01分 35秒"), Empty};

    QTest::addRow("カナ from 英数") << abc << kana << kanaTitle << eighty << "/45" << kanaRanks;
    QTest::addRow("英数 from カナ") << kana << abc << abcTitle << eighty << "/46" << abcRanks;
    QTest::addRow("英数 again restarts") << abc << abc << abcTitle << eighty << "/46" << abcRanks;
    QTest::addRow("カナ again restarts") << kana << kana << kanaTitle << eighty << "/45" << kanaRanks;
    // ローマ字 has no stored times in this test, so its three places are empty, and it has a target of
    // its own, 180 seconds.
    QTest::addRow("ローマ字 from 英数") << abc << romaji << romajiTitle << QStringLiteral("目標　１８０秒")
                                        << "/46" << QStringList{Empty, Empty, Empty};
    QTest::addRow("英数 from ローマ字") << romaji << abc << abcTitle << eighty << "/46" << abcRanks;
    QTest::addRow("カナ from ローマ字") << romaji << kana << kanaTitle << eighty << "/45" << kanaRanks;
}

void TestCoreLevelSwitching::selectMode() {
    QFETCH(InputMode, from);
    QFETCH(InputMode, to);
    QFETCH(QString, title);
    QFETCH(QString, target);
    QFETCH(QString, count);
    QFETCH(QStringList, ranks);

    // Only the mode the session opens in varies by row. The expected texts depend on the mode
    // chosen, so coming from another mode or pressing the same one again must give the same
    // display.
    Fixture fx(
        rankingFile(1, from, {{"OneAbcRandom_1", 44}, {"OneKanaRandom_1", 90}, {"OneKanaRandom_2", 95}}));
    DrillSession& s = fx.s();
    QCOMPARE(s.mode(), from);
    halfDone(fx, s);

    s.selectMode(to);

    QCOMPARE(s.mode(), to);
    QCOMPARE(s.display().mode, to);
    // The level is kept although it is not open: no times are stored for the first level.
    QCOMPARE(s.level(), 1);
    const LevelDisplay& d = s.display().level;
    QCOMPARE(d.level, 1);
    // These flags are the same in each row, since they cover the modes of the level and not just
    // the one shown.
    QVERIFY(d.modeCleared[0]);
    QVERIFY(!d.modeCleared[1]);
    QCOMPARE(d.title, title);
    QCOMPARE(d.targetText, target);
    QCOMPARE(s.display().countText, count);
    QCOMPARE(rankTexts(s), ranks);
    checkIdle(s);
}

// Nothing is cached: a time stored behind the session's back shows at the next button.
void TestCoreLevelSwitching::buttonsRereadTheSettings_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("level");  // after it

    QTest::addRow("restart") << "restart" << 0;
    QTest::addRow("the mode shown again") << "selectMode" << 0;
    // With the times read at the start, カナ alone, the button would stay on the first level. It can
    // go up only if it reads the new 英数 time.
    QTest::addRow("next level: cleared now, so up") << "nextLevel" << 1;
}

void TestCoreLevelSwitching::buttonsRereadTheSettings() {
    QFETCH(QString, button);
    QFETCH(int, level);

    // カナ with 20 is cleared and 英数 has no time, so a single further time is enough to clear the
    // level.
    Fixture fx(rankingFile(0, InputMode::Alphanumeric, {{"OneKana_1", 20}}));
    DrillSession& s = fx.s();
    QVERIFY(!s.display().level.modeCleared[0]);
    QVERIFY(!s.display().level.open[1]);
    halfDone(fx, s);

    // Written while the drill is running, after the session has already shown the old times. The
    // text stands for the whole file, so the カナ time is listed again.
    fx.writeSettings(rankingFile(0, InputMode::Alphanumeric, {{"OneKana_1", 20}, {"OneAbc_1", 30}}));
    if (button == QLatin1String("restart"))
        s.restart();
    else if (button == QLatin1String("selectMode"))
        s.selectMode(InputMode::Alphanumeric);
    else
        s.nextLevel();

    QCOMPARE(s.level(), level);
    // Holds for all three buttons: the first level's two times are now 20 and 30, both under 60.
    QVERIFY(s.display().level.open[1]);
    QCOMPARE(s.mode(), InputMode::Alphanumeric);
    // After going up, the flags and places belong to the second level, which has no times here, so
    // these checks apply only to the buttons that stay on the first.
    if (level == 0) {
        QVERIFY(s.display().level.modeCleared[0]);
        QCOMPARE(s.display().level.rankTexts[0], QStringLiteral("00分 30秒"));
        QVERIFY(s.display().level.title.endsWith(QStringLiteral("　★★★　ド素人クリア　★★★")));
    }
    checkIdle(s);
}

// Runs the tests under a QCoreApplication, which gives the session's timers an event loop without
// needing a display.
QTEST_GUILESS_MAIN(TestCoreLevelSwitching)
#include "tst_core_level_switching.moc"
