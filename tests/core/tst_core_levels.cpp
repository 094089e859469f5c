// The level table, the cleared and open rules, rank times and the ranking update,
// without a window.
#include <QHash>
#include <QTest>

#include "core/plans/level_table.h"
#include "core/progress/level_progress.h"
#include "core/drill/ranking.h"

using Times = QHash<QString, int>;
using Best = std::array<int, 3>;
// QTest::addColumn and QFETCH carry values through Qt's metatype system, so the two aliases used
// as column types are declared to it here.
Q_DECLARE_METATYPE(Times)
Q_DECLARE_METATYPE(Best)

namespace {
// Turns a plain hash into the reader the core functions ask for stored times. A key that is not in
// the hash reads as 0, the value the tests below use for "no time stored", so a row only lists the
// keys that matter to it.
RankingReader reader(const Times& times) {
    // The hash is captured by value: calls such as reader({}) pass a temporary, and a captured
    // reference would dangle as soon as the returned reader outlived that call.
    return [times](const QString& key) { return times.value(key, 0); };
}
}  // namespace

// Qt Test runs the private slots in the order they are declared, and a slot with a partner named
// _data runs once for each row of that partner. The class has no fields, so no test depends on
// what an earlier one left behind.
class TestCoreLevels : public QObject {
    Q_OBJECT
private slots:
    void tableRows();
    void tableOutsideRange();
    void progress_data();
    void progress();
    void modeClearedNeedsItsOwnLevelsTarget();
    void readBestTimesByKey();
    void kirikae_data();
    void kirikae();
    void formatRankTime_data();
    void formatRankTime();
    void ranking_data();
    void ranking();
};

// Holds the level table against a second copy written out by hand. Texts, seconds, question counts
// and drill names are compared level by level, so a change to the table must be repeated here.
void TestCoreLevels::tableRows() {
    struct Row {
        const char* name;
        const char* plainName;
        const char* description;
        const char* target;
        int seconds;
        const char* alphanumeric;
        const char* kana;
        const char* drillAlphanumeric;
        const char* drillKana;
    };
    // The position in this array is the level index, and the loop below reads rows[i] up to
    // LevelCount, so a new level needs a row here in the same place. The seconds are stated twice,
    // in the target text with full-width digits and as the number, and both are checked.
    const Row rows[] = {
        {"ド素人", "ド素人", "一文字を順番に出題", "目標　６０秒", 60, "/46", "/45", "OneAbc", "OneKana"},
        {"初 段", "初段", "一文字をバラバラに出題", "目標　８０秒", 80, "/46", "/45", "OneAbcRandom",
         "OneKanaRandom"},
        {"師 範", "師範", "単語を３０問出題", "目標　８０秒", 80, "/30", "/30", "WordAbc30", "WordKana30"},
        {"名 人", "名人", "一文字を６０問出題", "目標　１５０秒", 150, "/60", "/60", "WordAbc60",
         "WordKana60"},
    };
    for (int i = 0; i < LevelCount; ++i) {
        const LevelInfo& l = levelInfo(i);
        const Row& r = rows[i];
        QCOMPARE(l.name, QString::fromUtf8(r.name));
        QCOMPARE(l.plainName, QString::fromUtf8(r.plainName));
        QCOMPARE(l.description, QString::fromUtf8(r.description));
        QCOMPARE(l.targetText, QString::fromUtf8(r.target));
        QCOMPARE(l.targetSeconds, r.seconds);
        QCOMPARE(questionCount(i, InputMode::Alphanumeric), QString::fromUtf8(r.alphanumeric));
        QCOMPARE(questionCount(i, InputMode::Kana), QString::fromUtf8(r.kana));
        QCOMPARE(drillId(i, InputMode::Alphanumeric), QString::fromUtf8(r.drillAlphanumeric));
        QCOMPARE(drillId(i, InputMode::Kana), QString::fromUtf8(r.drillKana));
    }
    // The exact spaces: a half-width one in the names, U+3000 after 目標.
    QCOMPARE(levelInfo(1).name.at(1), QChar(u' '));
    // 目 and 標 take positions 0 and 1, so the wide space is at 2.
    QCOMPARE(levelInfo(0).targetText.at(2), QChar(0x3000));
    // The box of a cleared level: its first line as ever, then the button that leads on,
    // on a line of its own; after the last level there is nowhere to go.
    QCOMPARE(levelInfo(0).clearMessage,
             QString::fromUtf8(
                 "クリア！！\r初段になりました。\rレベルの横の ↻ のボタンで、つぎのレベルにすすめます。"));
    // クリア！！ is five characters, positions 0 to 4, so the line break sits at 5. It is a carriage
    // return, not a line feed.
    QCOMPARE(levelInfo(0).clearMessage.at(5), QChar(13));
    // Stops one short of the last level, because each message names the level after it and i + 1
    // must stay in the table. The last level's shorter message is checked on its own below.
    for (int i = 0; i < LevelCount - 1; ++i) {
        const QStringList lines = levelInfo(i).clearMessage.split(u'\r');
        QCOMPARE(lines.size(), 3);
        // The message uses the name without the inner space: level 0 announces 初段, not 初 段.
        QCOMPARE(lines[1], levelInfo(i + 1).plainName + QString::fromUtf8("になりました。"));
        QCOMPARE(lines[2], QString::fromUtf8("レベルの横の ↻ のボタンで、つぎのレベルにすすめます。"));
    }
    QCOMPARE(levelInfo(3).clearAnnouncement, QString::fromUtf8("名人クリア"));
    QCOMPARE(levelInfo(3).clearMessage, QString::fromUtf8("クリア！！\r完全制覇でございます。"));
    QCOMPARE(rankingKeys("OneAbc"), (std::array<QString, 3>{"OneAbc_1", "OneAbc_2", "OneAbc_3"}));
}

// An index outside 0 to 3 must give empty texts or false instead of reading past the table. 4 is
// the first index too high and -1 the first too low.
void TestCoreLevels::tableOutsideRange() {
    QVERIFY(!isValidLevel(4));
    QVERIFY(!isValidLevel(-1));
    QVERIFY(levelInfo(4).name.isEmpty());
    QVERIFY(drillId(255, InputMode::Alphanumeric).isEmpty());
    QVERIFY(!isModeCleared(reader({}), 7, InputMode::Kana));
}

// Each row gives stored times and the open flags and rank they must lead to. A level counts as
// cleared when the best time, key suffix _1, is above 0 and below the target in both modes.
// Clearing level i opens level i + 1, the rank is the highest cleared level, and level 0 is open
// in all rows.
void TestCoreLevels::progress_data() {
    QTest::addColumn<Times>("times");
    QTest::addColumn<QList<bool>>("open");
    QTest::addColumn<int>("rank");

    QTest::addRow("nothing stored") << Times{} << QList<bool>{true, false, false, false} << 0;
    QTest::addRow("Sirouto 59/1 clears, rank stays 0")
        << Times{{"OneAbc_1", 59}, {"OneKana_1", 1}} << QList<bool>{true, true, false, false} << 0;
    QTest::addRow("Sirouto 60 does not clear")
        << Times{{"OneAbc_1", 60}, {"OneKana_1", 30}} << QList<bool>{true, false, false, false} << 0;
    // The missing kana time reads as 0, which must not pass for a time below 60.
    QTest::addRow("one mode is not enough")
        << Times{{"OneAbc_1", 30}} << QList<bool>{true, false, false, false} << 0;
    QTest::addRow("negative time is not cleared")
        << Times{{"OneAbc_1", -5}, {"OneKana_1", 30}} << QList<bool>{true, false, false, false} << 0;
    QTest::addRow("Syodan alone opens Sihan, not Syodan")
        << Times{{"OneAbcRandom_1", 79}, {"OneKanaRandom_1", 79}} << QList<bool>{true, false, true, false}
        << 1;
    QTest::addRow("Syodan 80 does not clear") << Times{{"OneAbcRandom_1", 80}, {"OneKanaRandom_1", 79}}
                                              << QList<bool>{true, false, false, false} << 0;
    QTest::addRow("Sihan cleared") << Times{{"OneAbc_1", 50},       {"OneKana_1", 50},
                                            {"OneAbcRandom_1", 70}, {"OneKanaRandom_1", 70},
                                            {"WordAbc30_1", 79},    {"WordKana30_1", 1}}
                                   << QList<bool>{true, true, true, true} << 2;
    QTest::addRow("Meijin 149 alone gives rank 3, opens nothing")
        << Times{{"WordAbc60_1", 149}, {"WordKana60_1", 149}} << QList<bool>{true, false, false, false} << 3;
    // 150 is not below the target of 150, so one mode fails and the level with it, although kana
    // has 149. The rank falls back to Sihan, 2, whose two times of 10 also open the last level.
    QTest::addRow("Meijin 150 is not cleared")
        << Times{{"WordAbc60_1", 150}, {"WordKana60_1", 149}, {"WordAbc30_1", 10}, {"WordKana30_1", 10}}
        << QList<bool>{true, false, false, true} << 2;
    // Levels 1 and 3 are cleared: the rank is 3, yet only level 2 opens, since Sihan itself has no
    // times.
    QTest::addRow("a later level overrides an earlier")
        << Times{{"OneAbcRandom_1", 10}, {"OneKanaRandom_1", 10}, {"WordAbc60_1", 100}, {"WordKana60_1", 100}}
        << QList<bool>{true, false, true, false} << 3;
}

void TestCoreLevels::progress() {
    QFETCH(Times, times);
    QFETCH(QList<bool>, open);
    QFETCH(int, rank);
    const LevelProgress p = evaluateProgress(reader(times));
    // Copied into a list so that one comparison covers the length and all the flags.
    QCOMPARE(QList<bool>(p.open.begin(), p.open.end()), open);
    QCOMPARE(p.rank, rank);
}

void TestCoreLevels::modeClearedNeedsItsOwnLevelsTarget() {
    // 70 clears Syodan (target 80) but not Sirouto (target 60).
    const Times t{{"OneAbc_1", 70}, {"OneAbcRandom_1", 70}, {"OneKana_1", 59}};
    QVERIFY(!isModeCleared(reader(t), 0, InputMode::Alphanumeric));
    QVERIFY(isModeCleared(reader(t), 0, InputMode::Kana));
    QVERIFY(isModeCleared(reader(t), 1, InputMode::Alphanumeric));
    // The 59 stored under OneKana belongs to level 0; level 1 looks under OneKanaRandom, which has
    // nothing.
    QVERIFY(!isModeCleared(reader(t), 1, InputMode::Kana));
}

// The three slots follow the key suffixes 1 to 3. A missing second time stays as 0 in its place
// and the third does not move up; the time of the other mode is left out.
void TestCoreLevels::readBestTimesByKey() {
    const Times t{{"WordKana30_1", 50}, {"WordKana30_3", 70}, {"WordAbc30_2", 99}};
    QCOMPARE(readBestTimes(reader(t), "WordKana30"), (Best{50, 0, 70}));
}

// The rows fix where the level button leads. From level 0 it goes to 1 if that is open or the rank
// is at least 1, and otherwise stays. From level 1 rank 0 leads back to 0 and rank 1 on to 2. From
// level 2 rank 1 leads to 0 and the other ranks to 3; from level 3 it returns to 0.
void TestCoreLevels::kirikae_data() {
    QTest::addColumn<int>("current");
    QTest::addColumn<QList<bool>>("open");
    QTest::addColumn<int>("rank");
    QTest::addColumn<int>("next");

    const QList<bool> none{true, false, false, false};
    const QList<bool> syodan{true, true, false, false};
    QTest::addRow("Sirouto, nothing cleared") << 0 << none << 0 << 0;
    QTest::addRow("Sirouto, Syodan open") << 0 << syodan << 0 << 1;
    QTest::addRow("Sirouto, rank 1 without Syodan open") << 0 << none << 1 << 1;
    QTest::addRow("Syodan, rank 0") << 1 << syodan << 0 << 0;
    QTest::addRow("Syodan, rank 1") << 1 << syodan << 1 << 2;
    QTest::addRow("Sihan, rank 1") << 2 << syodan << 1 << 0;
    QTest::addRow("Sihan, rank 0") << 2 << none << 0 << 3;
    QTest::addRow("Sihan, rank 2") << 2 << none << 2 << 3;
    QTest::addRow("Sihan, rank 3") << 2 << none << 3 << 3;
    QTest::addRow("Meijin, rank 3") << 3 << none << 3 << 0;
    QTest::addRow("Meijin, rank 0") << 3 << none << 0 << 0;
}

// Fills LevelProgress by hand instead of calling evaluateProgress, so that rows can combine flags
// and ranks freely, such as rank 2 with level 3 still closed.
void TestCoreLevels::kirikae() {
    QFETCH(int, current);
    QFETCH(QList<bool>, open);
    QFETCH(int, rank);
    QFETCH(int, next);
    LevelProgress p;
    for (int i = 0; i < 4; ++i)
        p.open[i] = open[i];
    p.rank = rank;
    QCOMPARE(nextLevelIndex(current, p), next);
}

// Zero shows dashes, as no time is stored. Otherwise minutes and seconds are padded to two digits:
// 61 gives 01 and 01, 3599 gives 59 and 59. Minutes may grow wider, as 6000 seconds are 100
// minutes.
void TestCoreLevels::formatRankTime_data() {
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("text");
    QTest::addRow("0") << 0 << QString::fromUtf8("--分 --秒");
    QTest::addRow("5") << 5 << QString::fromUtf8("00分 05秒");
    QTest::addRow("9") << 9 << QString::fromUtf8("00分 09秒");
    QTest::addRow("10") << 10 << QString::fromUtf8("00分 10秒");
    QTest::addRow("42") << 42 << QString::fromUtf8("00分 42秒");
    QTest::addRow("59") << 59 << QString::fromUtf8("00分 59秒");
    QTest::addRow("60") << 60 << QString::fromUtf8("01分 00秒");
    QTest::addRow("61") << 61 << QString::fromUtf8("01分 01秒");
    QTest::addRow("600") << 600 << QString::fromUtf8("10分 00秒");
    QTest::addRow("3599") << 3599 << QString::fromUtf8("59分 59秒");
    QTest::addRow("6000") << 6000 << QString::fromUtf8("100分 00秒");
    // A negative value is not split into minutes: they stay 00 and the whole number follows a
    // leading 0, so -75 shows as 0-75.
    QTest::addRow("-3") << -3 << QString::fromUtf8("00分 0-3秒");
    QTest::addRow("-75") << -75 << QString::fromUtf8("00分 0-75秒");
}

void TestCoreLevels::formatRankTime() {
    QFETCH(int, seconds);
    QFETCH(QString, text);
    QCOMPARE(FormatRankTime(seconds), text);
}

// The times are kept ascending with 0 for empty slots at the end. A new time goes in before the
// first greater one, or into the first empty slot if it is slower than all stored. A tie is
// therefore placed only when a greater time follows: 70 into 70, 80 gives 70, 70, 80, but 80 into
// 70, 80 is refused despite the empty slot.
void TestCoreLevels::ranking_data() {
    QTest::addColumn<Best>("before");
    QTest::addColumn<int>("t");
    QTest::addColumn<bool>("placed");
    QTest::addColumn<Best>("after");

    QTest::addRow("empty") << Best{0, 0, 0} << 70 << true << Best{70, 0, 0};
    QTest::addRow("second place") << Best{70, 0, 0} << 80 << true << Best{70, 80, 0};
    QTest::addRow("new best with one stored") << Best{70, 0, 0} << 60 << true << Best{60, 70, 0};
    QTest::addRow("between two") << Best{70, 80, 0} << 75 << true << Best{70, 75, 80};
    QTest::addRow("third place into empty") << Best{70, 80, 0} << 85 << true << Best{70, 80, 85};
    QTest::addRow("too slow") << Best{70, 80, 90} << 95 << false << Best{70, 80, 90};
    QTest::addRow("new third") << Best{70, 80, 90} << 85 << true << Best{70, 80, 85};
    QTest::addRow("new best drops third") << Best{70, 80, 90} << 50 << true << Best{50, 70, 80};
    QTest::addRow("new second drops third") << Best{70, 80, 90} << 75 << true << Best{70, 75, 80};
    QTest::addRow("tie with only time") << Best{70, 0, 0} << 70 << false << Best{70, 0, 0};
    QTest::addRow("tie with last before empty") << Best{70, 80, 0} << 80 << false << Best{70, 80, 0};
    QTest::addRow("tie with first, greater follows") << Best{70, 80, 0} << 70 << true << Best{70, 70, 80};
    QTest::addRow("tie with second, greater follows") << Best{70, 80, 90} << 80 << true << Best{70, 80, 80};
    QTest::addRow("tie with third") << Best{70, 80, 90} << 90 << false << Best{70, 80, 90};
}

// insertRankTime changes the array in place, so it works on a copy. Comparing the array as well as
// the result shows that a refused time leaves it untouched.
void TestCoreLevels::ranking() {
    QFETCH(Best, before);
    QFETCH(int, t);
    QFETCH(bool, placed);
    QFETCH(Best, after);
    Best best = before;
    QCOMPARE(insertRankTime(best, t), placed);
    QCOMPARE(best, after);
}

// These tests need no application object, so none is created. The class is defined in a .cpp file,
// which is why its moc output has to be included after it.
QTEST_APPLESS_MAIN(TestCoreLevels)
#include "tst_core_levels.moc"
