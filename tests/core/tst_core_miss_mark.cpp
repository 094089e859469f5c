// The miss mark: up from a miss for two ticks of its timer, whatever the drill does
// meanwhile; no key counts while it is up.
#include <QTest>

#include "core/progress/drill_session.h"
#include "session_fixture.h"

using namespace sessionfixture;

class TestCoreMissMark : public QObject {
    Q_OBJECT
private slots:
    void ignoresKeysForTwoTicks();
    void liesAcrossAModeSwitchIntoANewDrill();
};

void TestCoreMissMark::ignoresKeysForTwoTicks() {
    Fixture fx(0, InputMode::Alphanumeric);
    DrillSession& s = fx.s();
    QTimer& markTimer = timer(s, "SeikaiTimer");
    startWithSpace(s);
    type(s, stroke(u'q'));
    QCOMPARE(s.display().misses, 1);
    QVERIFY(s.display().missMark);
    QCOMPARE(s.state(), DrillSession::State::MissShown);
    QVERIFY(markTimer.isActive());
    QCOMPARE(markTimer.interval(), 500);

    type(s, stroke(u'q'));  // inside the mark's second: not counted
    typeExpected(s);        // nor taken as right
    QCOMPARE(s.display().misses, 1);
    QCOMPARE(s.display().answered, 0);
    QCOMPARE(lineText(s), QStringLiteral("A"));
    s.missMarkTick();
    QVERIFY(s.display().missMark);
    type(s, stroke(u'q'));  // still up after the first tick
    QCOMPARE(s.display().misses, 1);
    s.missMarkTick();
    QVERIFY(!s.display().missMark);
    QVERIFY(!markTimer.isActive());
    QCOMPARE(s.state(), DrillSession::State::Running);
    typeExpected(s);
    QCOMPARE(s.display().answered, 1);
    QCOMPARE(lineText(s), QStringLiteral("B"));
}

// A mode button pressed while the mark is up starts afresh in the other mode, and the
// mark stays its two ticks: a drill started meanwhile ignores keys until it is down.
void TestCoreMissMark::liesAcrossAModeSwitchIntoANewDrill() {
    Fixture fx(0, InputMode::Alphanumeric);
    DrillSession& s = fx.s();
    startWithSpace(s);
    type(s, stroke(u'x'));
    QVERIFY(s.display().missMark);

    s.selectMode(InputMode::Kana);
    QVERIFY(s.waitingForStart());
    QCOMPARE(s.mode(), InputMode::Kana);
    QCOMPARE(lineText(s), StartPrompt);
    QCOMPARE(s.display().misses, 0);
    QVERIFY(s.display().missMark);
    QCOMPARE(s.state(), DrillSession::State::MissShown);

    startWithSpace(s);
    QCOMPARE(lineText(s), QStringLiteral("あ"));
    type(s, stroke(u'3'));  // あ, but the mark is up
    QCOMPARE(s.display().answered, 0);
    QCOMPARE(lineText(s), QStringLiteral("あ"));
    type(s, stroke(u'q'));  // and no miss either
    QCOMPARE(s.display().misses, 0);
    s.missMarkTick();
    QVERIFY(s.display().missMark);
    s.missMarkTick();
    QVERIFY(!s.display().missMark);
    QCOMPARE(s.state(), DrillSession::State::Running);
    type(s, stroke(u'3'));
    QCOMPARE(lineText(s), QStringLiteral("い"));
    QCOMPARE(s.display().answered, 1);
    QCOMPARE(s.display().misses, 0);
}

QTEST_GUILESS_MAIN(TestCoreMissMark)
#include "tst_core_miss_mark.moc"
