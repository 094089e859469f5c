// The clock of a drill and what follows its last key: the misses, the time, the best
// times and the announcements, second by second, and what the record is told.
#include <QSignalSpy>
#include <QTest>

#include "core/drill/drill_measures.h"
#include "core/drill/drill_result.h"
#include "core/drill/spoken_display.h"
#include "core/progress/drill_session.h"
#include "session_fixture.h"

using namespace sessionfixture;

namespace {
const QString NotRanked = QStringLiteral("（ミスが５回をこえたので、ベストタイムには入りません）");

// Misses on a key no question of the single-key 英数 drill asks, then every question.
void playSingleKeys(DrillSession& s, int seconds, int misses) {
    for (int i = 0; i < seconds; ++i)
        s.clockTick();
    for (int i = 0; i < misses; ++i) {
        type(s, stroke(u'!', ssShift, '1'));
        letTheMarkGo(s);
    }
    QVERIFY(typeToTheEnd(s));
}

QList<int> bestTimes(const DrillSession& s, const QString& drill) {
    const auto best = s.settings().bestTimes(drill);
    return {best[0], best[1], best[2]};
}
}  // namespace

class TestCoreResultSequence : public QObject {
    Q_OBJECT
private slots:
    void clockText_data();
    void clockText();
    void resultSequence_data();
    void resultSequence();
    void weakDrillIsNeverRanked();
    void failedBestTimeWriteKeepsTheOldThree();
    void restartDuringTheResultsEndsThem();
    void measuresOfEveryMode_data();
    void measuresOfEveryMode();
};

void TestCoreResultSequence::clockText_data() {
    QTest::addColumn<int>("ticks");
    QTest::addColumn<QString>("text");
    QTest::newRow("one second") << 1 << QStringLiteral("00分01秒");
    QTest::newRow("59 seconds") << 59 << QStringLiteral("00分59秒");
    QTest::newRow("one minute") << 60 << QStringLiteral("01分00秒");
    QTest::newRow("61 seconds") << 61 << QStringLiteral("01分01秒");
    QTest::newRow("ten minutes and more") << 605 << QStringLiteral("10分05秒");
}

void TestCoreResultSequence::clockText() {
    QFETCH(int, ticks);
    QFETCH(QString, text);
    Fixture fx(0, InputMode::Alphanumeric);
    DrillSession& s = fx.s();
    startWithSpace(s);
    for (int i = 0; i < ticks; ++i)
        s.clockTick();
    QCOMPARE(s.display().time, text);
    QVERIFY(timer(s, "TypeTimer").isActive());
}

void TestCoreResultSequence::resultSequence_data() {
    QTest::addColumn<int>("misses");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QByteArray>("before");  // the stored best times, [Ranking] lines
    QTest::addColumn<QList<int>>("after");   // OneAbc's three best times afterwards
    QTest::addColumn<QStringList>("lines");  // the question line after ticks 2, 5, 8 and 12
    QTest::addColumn<QStringList>("told");   // message boxes on the way

    const QString idle = StartPrompt;
    const QByteArray three = "OneAbc_1=50\nOneAbc_2=60\nOneAbc_3=70\n";
    const auto misses = [](int n) { return QStringLiteral("まちがい数　%1回").arg(n); };
    QTest::newRow("first time, cleared in the alphanumeric mode")
        << 0 << 42 << QByteArray() << QList<int>{42, 0, 0}
        << QStringList{misses(0), QStringLiteral("タイム　00分42秒　新記録！"),
                       QStringLiteral("英数で入力をクリア"), idle}
        << QStringList{};
    QTest::newRow("five misses still rank, over the target")
        << 5 << 75 << QByteArray("OneAbc_1=50\n") << QList<int>{50, 75, 0}
        << QStringList{misses(5), QStringLiteral("タイム　01分15秒"), idle, idle} << QStringList{};
    QTest::newRow("six misses do not rank")
        << 6 << 20 << QByteArray("OneAbc_1=50\n") << QList<int>{50, 0, 0}
        << QStringList{misses(6), QStringLiteral("タイム　00分20秒"), idle, idle} << QStringList{};
    QTest::newRow("a new best moves the others down")
        << 0 << 40 << three << QList<int>{40, 50, 60}
        << QStringList{misses(0), QStringLiteral("タイム　00分40秒　新記録！"), idle, idle} << QStringList{};
    QTest::newRow("third place, no new record")
        << 1 << 65 << three << QList<int>{50, 60, 65}
        << QStringList{misses(1), QStringLiteral("タイム　01分05秒"), idle, idle} << QStringList{};
    QTest::newRow("a tie with the best is second, no new record")
        << 0 << 50 << three << QList<int>{50, 50, 60}
        << QStringList{misses(0), QStringLiteral("タイム　00分50秒"), idle, idle} << QStringList{};
    QTest::newRow("slower than all three: kept out")
        << 0 << 80 << three << QList<int>{50, 60, 70}
        << QStringList{misses(0), QStringLiteral("タイム　01分20秒"), idle, idle} << QStringList{};
    QTest::newRow("the second mode cleared clears the level")
        << 0 << 42 << QByteArray("OneKana_1=50\n") << QList<int>{42, 0, 0}
        << QStringList{misses(0), QStringLiteral("タイム　00分42秒　新記録！"),
                       QStringLiteral("ド素人クリア"), idle}
        << QStringList{QStringLiteral(
               "クリア！！\r初段になりました。\rレベルの横の ↻ のボタンで、つぎのレベルにすすめます。")};
}

void TestCoreResultSequence::resultSequence() {
    QFETCH(int, misses);
    QFETCH(int, seconds);
    QFETCH(QByteArray, before);
    QFETCH(QList<int>, after);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, told);

    Fixture fx(0, InputMode::Alphanumeric, before.isEmpty() ? QByteArray() : "[Ranking]\n" + before);
    DrillSession& s = fx.s();
    QSignalSpy messages(&s, &DrillSession::message);
    QList<DrillResult> recorded;
    connect(&s, &DrillSession::drillFinished, this, [&](const DrillResult& d) { recorded << d; });
    startWithSpace(s);
    playSingleKeys(s, seconds, misses);
    QCOMPARE(s.state(), DrillSession::State::Finishing);
    QCOMPARE(s.display().answered, 46);
    QCOMPARE(lineText(s), QStringLiteral("おしまい"));
    QVERIFY(!timer(s, "TypeTimer").isActive());
    QVERIFY(!s.display().commandsEnabled);

    const int at[] = {DrillSession::TellMisses, DrillSession::TellTime, DrillSession::RankTime,
                      DrillSession::Announced};
    int tick = 0;
    for (int i = 0; i < 4; ++i) {
        while (tick < at[i] && s.state() == DrillSession::State::Finishing) {
            s.resultTick();
            ++tick;
            // The buttons stay locked until the sequence is over.
            if (s.state() == DrillSession::State::Finishing) QVERIFY(!s.display().commandsEnabled);
        }
        QCOMPARE(lineText(s), lines.at(i));
        // From the time step on, a drill that is not ranked says so below the line.
        if (at[i] == DrillSession::TellTime) QCOMPARE(s.display().note, misses > 5 ? NotRanked : QString());
        // The record hears of the drill once the ranking is decided.
        QCOMPARE(recorded.size(), at[i] >= DrillSession::RankTime ? 1 : 0);
    }
    QVERIFY(s.display().note.isEmpty());
    QCOMPARE(s.state(), DrillSession::State::Idle);
    QVERIFY(s.display().commandsEnabled);
    QCOMPARE(s.display().time, QStringLiteral("00分00秒"));
    QCOMPARE(s.display().misses, 0);
    QCOMPARE(bestTimes(s, QStringLiteral("OneAbc")), after);
    QCOMPARE(s.display().level.rankTexts[0], FormatRankTime(after[0]));

    QStringList texts;
    for (const QList<QVariant>& m : messages)
        texts << m.first().toString();
    QCOMPARE(texts, told);

    const DrillResult& d = recorded.first();
    QCOMPARE(d.seconds, seconds);
    QCOMPARE(d.misses, misses);
    QCOMPARE(d.rightKeys, 46);
    // Typed at once on the real clock: the clock's seconds are the time.
    QVERIFY2(d.elapsedMs >= qint64(seconds) * 1000 && d.elapsedMs < qint64(seconds + 1) * 1000,
             qPrintable(QString::number(d.elapsedMs)));
    QCOMPARE(d.ranked, misses <= 5);
    QVERIFY(!d.weak);
    QCOMPARE(d.level, 0);
    QCOMPARE(d.mode, InputMode::Alphanumeric);
}

// にがて練習 tells its misses and time, and is never among the best times.
void TestCoreResultSequence::weakDrillIsNeverRanked() {
    Fixture fx(0, InputMode::Alphanumeric, "[Ranking]\nOneAbc_1=50\n");
    DrillSession& s = fx.s();
    QList<DrillResult> recorded;
    connect(&s, &DrillSession::drillFinished, this, [&](const DrillResult& d) { recorded << d; });
    s.startWeakDrill({QStringLiteral("B")});
    QVERIFY(s.isWeakDrill());
    for (int i = 0; i < 30; ++i)
        s.clockTick();
    QVERIFY(typeToTheEnd(s));
    for (int tick = 0; tick < DrillSession::TellTime; ++tick)
        s.resultTick();
    QCOMPARE(lineText(s), QStringLiteral("タイム　00分30秒"));
    for (int tick = DrillSession::TellTime; tick < DrillSession::RankTime; ++tick)
        s.resultTick();
    QCOMPARE(s.state(), DrillSession::State::Idle);
    QCOMPARE(lineText(s), StartPrompt);
    QCOMPARE(bestTimes(s, QStringLiteral("OneAbc")), (QList<int>{50, 0, 0}));
    QCOMPARE(recorded.size(), 1);
    QVERIFY(recorded.first().weak);
    QVERIFY(!recorded.first().ranked);
    QVERIFY(!s.isWeakDrill());
    QCOMPARE(s.display().countText, QStringLiteral("/46"));
}

// The three best times land in one write: a failed write leaves the old three and
// the sequence goes back to idle with the failure told.
void TestCoreResultSequence::failedBestTimeWriteKeepsTheOldThree() {
    Fixture fx(0, InputMode::Alphanumeric, "[Ranking]\nOneAbc_1=50\nOneAbc_2=60\nOneAbc_3=70\n");
    DrillSession& s = fx.s();
    QSignalSpy failed(&s, &DrillSession::writeFailed);
    QList<DrillResult> recorded;
    connect(&s, &DrillSession::drillFinished, this, [&](const DrillResult& d) { recorded << d; });
    startWithSpace(s);
    playSingleKeys(s, 40, 0);

    // The settings path becomes a folder: the write must fail, the read still works
    // from the copy the test keeps.
    const QString path = fx.settingsPath();
    QFile::rename(path, path + QStringLiteral(".kept"));
    QVERIFY(QDir(fx.dir.path()).mkdir(QStringLiteral("Picoram.ini")));
    for (int i = 0; i < DrillSession::RankTime; ++i)
        s.resultTick();
    QCOMPARE(failed.count(), 1);
    QVERIFY(failed.first().first().toString().endsWith(QStringLiteral("に書き込めません")));
    QCOMPARE(s.state(), DrillSession::State::Idle);
    QVERIFY(s.display().commandsEnabled);
    // The record says ranked only for a best time that was kept.
    QCOMPARE(recorded.size(), 1);
    QVERIFY(!recorded.first().ranked);

    QVERIFY(QDir(fx.dir.path()).rmdir(QStringLiteral("Picoram.ini")));
    QFile::rename(path + QStringLiteral(".kept"), path);
    QCOMPARE(bestTimes(s, QStringLiteral("OneAbc")), (QList<int>{50, 60, 70}));
}

// A restart while the results are told (the window's button is off then, a caller
// of the session is not bound by it) ends them: the next drill's keys are judged.
void TestCoreResultSequence::restartDuringTheResultsEndsThem() {
    Fixture fx(0, InputMode::Alphanumeric);
    DrillSession& s = fx.s();
    startWithSpace(s);
    playSingleKeys(s, 10, 0);
    s.resultTick();
    QCOMPARE(s.state(), DrillSession::State::Finishing);
    s.restart();
    QCOMPARE(s.state(), DrillSession::State::Idle);
    QVERIFY(!timer(s, "EndTimer").isActive());
    startWithSpace(s);
    const int before = s.display().answered;
    typeExpected(s);
    QCOMPARE(s.display().answered, before + 1);
    QCOMPARE(s.display().misses, 0);
}

void TestCoreResultSequence::measuresOfEveryMode_data() {
    QTest::addColumn<InputMode>("mode");
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("misses");
    QTest::addColumn<int>("rightKeys");  // 30 words
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("spoken");
    // Every key takes a quarter of a second, misses too.
    QTest::newRow("英数, no miss") << InputMode::Alphanumeric << QStringLiteral("abc") << 0 << 90
                                   << QStringLiteral("4.0 打鍵/秒　正確率 100%")
                                   << QStringLiteral("1秒に 4.0 打鍵、正確率 100 パーセント");
    // か ゛ っ(Shift) こ う: five keys a word, ゛ one of them, Shift with っ no other.
    QTest::newRow("カナ, ゛ and Shift") << InputMode::Kana << QStringLiteral("がっこう") << 2 << 150
                                        << QStringLiteral("3.9 打鍵/秒　正確率 98%")
                                        << QStringLiteral("1秒に 3.9 打鍵、正確率 98 パーセント");
    // g a k k o u: each letter a key.
    QTest::newRow("ローマ字, a miss in 181 keys is not 100%")
        << InputMode::Romaji << QStringLiteral("がっこう") << 1 << 180
        << QStringLiteral("4.0 打鍵/秒　正確率 99%")
        << QStringLiteral("1秒に 4.0 打鍵、正確率 99 パーセント");
}

// Each drill's result has its right keys and its time to the millisecond, and the end
// of it shows them from the misses' step until the next drill starts.
void TestCoreResultSequence::measuresOfEveryMode() {
    QFETCH(InputMode, mode);
    QFETCH(QString, word);
    QFETCH(int, misses);
    QFETCH(int, rightKeys);
    QFETCH(QString, shown);
    QFETCH(QString, spoken);
    Fixture fx(2, mode);
    fx.writeWords(mode, word);
    DrillSession& s = fx.s();
    qint64 now = 1000;
    s.setKeyClockForTesting([&] { return now; });
    QList<DrillResult> recorded;
    connect(&s, &DrillSession::drillFinished, this, [&](const DrillResult& d) { recorded << d; });
    startWithSpace(s);
    for (int i = 0; i < misses; ++i) {
        now += 250;
        type(s, stroke(u'q'));
        letTheMarkGo(s);
    }
    // Two whole seconds on the drill's clock; the milliseconds are what the measures use.
    s.clockTick();
    s.clockTick();
    for (int n = 0; n < 1000 && s.state() == DrillSession::State::Running; ++n) {
        now += 250;
        typeExpected(s);
    }
    QCOMPARE(s.state(), DrillSession::State::Finishing);
    QCOMPARE(s.display().misses, misses);

    s.resultTick();
    QVERIFY(!s.display().measures);
    s.resultTick();
    QCOMPARE(lineText(s), QStringLiteral("まちがい数　%1回").arg(misses));
    QVERIFY(s.display().measures);
    QCOMPARE(measuresText(*s.display().measures), shown);
    QCOMPARE(speak(s.display()).measures, spoken);
    for (int tick = 0; tick < 20 && s.state() == DrillSession::State::Finishing; ++tick)
        s.resultTick();
    QCOMPARE(s.state(), DrillSession::State::Idle);

    QCOMPARE(recorded.size(), 1);
    const DrillResult& d = recorded.first();
    QCOMPARE(d.rightKeys, rightKeys);
    QCOMPARE(d.misses, misses);
    QCOMPARE(d.elapsedMs, qint64(rightKeys + misses) * 250);
    QCOMPARE(d.seconds, 2);
    QCOMPARE(d.characters, 0);
    // The tallies of the record agree: every right key is under one of them.
    int asked = 0;
    for (const KeyTally& t : d.keys)
        asked += t.asked;
    QCOMPARE(asked, rightKeys);

    // Still there to read while the next drill waits; gone once it starts.
    QCOMPARE(s.display().measures, measuresOf(d));
    QCOMPARE(speak(s.display()).measures, QStringLiteral("前回は ") + spoken);
    startWithSpace(s);
    QVERIFY(!s.display().measures);
    QVERIFY(speak(s.display()).measures.isEmpty());
}

QTEST_GUILESS_MAIN(TestCoreResultSequence)
#include "tst_core_result_sequence.moc"
