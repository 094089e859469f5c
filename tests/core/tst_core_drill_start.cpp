// How a drill starts: on the real release of Space; the function keys while idle; and a
// drill that cannot start tells why and leaves the session idle.
#include <QSignalSpy>
#include <QTest>

#include "core/progress/drill_session.h"
#include "session_fixture.h"

using namespace sessionfixture;

namespace {
const QString CannotStart = QStringLiteral("練習がはじめられません。");
const QString NoFile = QStringLiteral("問題ファイルが見つかりません。");
const QString BadFile = QStringLiteral("問題ファイルが正常ではありません。\n");

void checkIdle(const DrillSession& s) {
    QCOMPARE(s.state(), DrillSession::State::Idle);
    QVERIFY(s.waitingForStart());
    QCOMPARE(lineText(s), StartPrompt);
    QCOMPARE(s.display().time, QStringLiteral("00分00秒"));
    QCOMPARE(s.display().answered, 0);
    QVERIFY(s.display().helpEnabled);
    QVERIFY(s.display().commandsEnabled);
    QVERIFY(!timer(s, "TypeTimer").isActive());
    QVERIFY(!timer(s, "HintTimer").isActive());
}
}  // namespace

class TestCoreDrillStart : public QObject {
    Q_OBJECT
private slots:
    void startsOnTheRealReleaseOfSpace();
    void functionKeysWhileIdle_data();
    void functionKeysWhileIdle();
    void functionKeysInADrillDoNothing();
    void drillThatCannotStart_data();
    void drillThatCannotStart();
};

void TestCoreDrillStart::startsOnTheRealReleaseOfSpace() {
    Fixture fx(0, InputMode::Alphanumeric);
    DrillSession& s = fx.s();
    QSignalSpy started(&s, &DrillSession::started);
    checkIdle(s);

    // A held Space: presses, and releases marked as repeats, as X sends them.
    const KeyStroke space = stroke(u' ', 0, Vk::Space);
    s.keyPressed(space);
    for (int i = 0; i < 5; ++i) {
        KeyStroke repeatUp = space;
        repeatUp.ch = QChar();
        repeatUp.autoRepeat = true;
        s.keyReleased(repeatUp);
        KeyStroke repeatDown = space;
        repeatDown.autoRepeat = true;
        s.keyPressed(repeatDown);
    }
    // Another key's release starts nothing either.
    s.keyReleased(stroke(u'a'));
    checkIdle(s);
    QCOMPARE(started.count(), 0);

    KeyStroke up = space;
    up.ch = QChar();
    s.keyReleased(up);
    QCOMPARE(s.state(), DrillSession::State::Running);
    QCOMPARE(started.count(), 1);
    QVERIFY(timer(s, "TypeTimer").isActive());
    QCOMPARE(s.display().time, QStringLiteral("00分00秒"));
    QCOMPARE(lineText(s), QStringLiteral("A"));
    QCOMPARE(s.display().countText, QStringLiteral("/46"));
    QVERIFY(!s.display().helpEnabled);

    // Space in a drill is the hint, never a start again.
    typeExpected(s);
    startWithSpace(s);
    QCOMPARE(lineText(s), QStringLiteral("B"));
    QCOMPARE(s.display().answered, 1);
    QCOMPARE(started.count(), 1);
}

// F1 help, F2 the record, F3 the weak keys' drill, F4 the course: asked for while idle,
// and only without a modifier.
void TestCoreDrillStart::functionKeysWhileIdle_data() {
    QTest::addColumn<int>("vk");
    QTest::addColumn<int>("shift");
    QTest::addColumn<int>("asked");  // 1 info, 2 record, 3 weak, 4 course, 5 sentences; 0 nothing

    QTest::newRow("F1: help") << int(Vk::F1) << 0 << 1;
    QTest::newRow("F2: the record") << int(Vk::F1 + 1) << 0 << 2;
    QTest::newRow("F3: the weak keys") << int(Vk::F1 + 2) << 0 << 3;
    QTest::newRow("F4: the course") << int(Vk::F1 + 3) << 0 << 4;
    QTest::newRow("F5: sentences") << int(Vk::F1 + 4) << 0 << 5;
    QTest::newRow("F6: nothing") << int(Vk::F1 + 5) << 0 << 0;
    QTest::newRow("Shift+F1: nothing") << int(Vk::F1) << int(ssShift) << 0;
    QTest::newRow("Ctrl+F2: nothing") << int(Vk::F1 + 1) << int(ssCtrl) << 0;
}

void TestCoreDrillStart::functionKeysWhileIdle() {
    QFETCH(int, vk);
    QFETCH(int, shift);
    QFETCH(int, asked);

    Fixture fx(0, InputMode::Alphanumeric);
    DrillSession& s = fx.s();
    std::array<int, 5> asks{};  // help, the record, にがて練習, the course, sentences
    QObject::connect(&s, &DrillSession::asked, [&](DrillSession::Request r) { ++asks[std::size_t(r)]; });
    type(s, stroke(0, ShiftState(shift), std::uint16_t(vk)));
    QCOMPARE(asks[0], asked == 1 ? 1 : 0);
    QCOMPARE(asks[1], asked == 2 ? 1 : 0);
    QCOMPARE(asks[2], asked == 3 ? 1 : 0);
    QCOMPARE(asks[3], asked == 4 ? 1 : 0);
    QCOMPARE(asks[4], asked == 5 ? 1 : 0);
    checkIdle(s);
}

void TestCoreDrillStart::functionKeysInADrillDoNothing() {
    Fixture fx(0, InputMode::Alphanumeric);
    DrillSession& s = fx.s();
    QSignalSpy asks(&s, &DrillSession::asked);
    startWithSpace(s);
    for (int f = 0; f < 4; ++f)
        type(s, stroke(0, 0, std::uint16_t(Vk::F1 + f)));
    QCOMPARE(asks.count(), 0);
    QCOMPARE(s.state(), DrillSession::State::Running);
    QCOMPARE(s.display().misses, 0);
    QCOMPARE(lineText(s), QStringLiteral("A"));

    // Nor while the results are told.
    QVERIFY(typeToTheEnd(s));
    for (int f = 0; f < 4; ++f)
        type(s, stroke(0, 0, std::uint16_t(Vk::F1 + f)));
    QCOMPARE(asks.count(), 0);
    QCOMPARE(s.state(), DrillSession::State::Finishing);
}

void TestCoreDrillStart::drillThatCannotStart_data() {
    QTest::addColumn<InputMode>("mode");
    QTest::addColumn<QString>("file");  // written as the mode's only question file; none when empty
    QTest::addColumn<QStringList>("told");
    QTest::addColumn<bool>("weak");  // にがて練習 rather than Space

    QTest::newRow("英数 words, no question file")
        << InputMode::Alphanumeric << QString() << QStringList{NoFile, CannotStart} << false;
    QTest::newRow("kana words, no question file")
        << InputMode::Kana << QString() << QStringList{NoFile, CannotStart} << false;
    QTest::newRow("romaji words, no question file")
        << InputMode::Romaji << QString() << QStringList{NoFile, CannotStart} << false;
    QTest::newRow("英数 words, only kana in the file")
        << InputMode::Alphanumeric << QStringLiteral("あいう") << QStringList{BadFile, CannotStart} << false;
    QTest::newRow("romaji にがて練習, kanji in the file")
        << InputMode::Romaji << QStringLiteral("漢字") << QStringList{BadFile, CannotStart} << true;
}

void TestCoreDrillStart::drillThatCannotStart() {
    QFETCH(InputMode, mode);
    QFETCH(QString, file);
    QFETCH(QStringList, told);
    QFETCH(bool, weak);

    Fixture fx(weak ? 0 : 2, mode);
    if (!file.isEmpty()) fx.writeWords(mode, file);
    DrillSession& s = fx.s();
    QSignalSpy messages(&s, &DrillSession::message);
    if (weak)
        s.startWeakDrill({QStringLiteral("K")});
    else
        startWithSpace(s);
    QCOMPARE(messages.count(), told.size());
    for (int i = 0; i < told.size(); ++i) {
        const QString text = messages.at(i).first().toString();
        // A file that cannot be used is named with its first problem.
        if (told.at(i) == BadFile)
            QVERIFY2(text.startsWith(BadFile) &&
                         text.contains(mode == InputMode::Alphanumeric ? QStringLiteral("abc1.txt")
                                                                       : QStringLiteral("kana1.txt")),
                     qPrintable(text));
        else
            QCOMPARE(text, told.at(i));
    }
    checkIdle(s);
    QCOMPARE(s.display().misses, 0);
    QVERIFY(!s.isWeakDrill());

    // Mended, the next start is a drill.
    fx.writeWords(mode, mode == InputMode::Alphanumeric ? QStringLiteral("A") : QStringLiteral("か"));
    if (weak)
        s.startWeakDrill({QStringLiteral("K")});
    else
        startWithSpace(s);
    QCOMPARE(s.state(), DrillSession::State::Running);
    QCOMPARE(messages.count(), told.size());
}

QTEST_GUILESS_MAIN(TestCoreDrillStart)
#include "tst_core_drill_start.moc"
