// The hint that comes by itself: five seconds without a key, and the ring and the
// finger show as Space would show them; each key starts the wait over, a miss a shorter one.
#include <QTest>

#include "core/progress/drill_session.h"
#include "session_fixture.h"

using namespace sessionfixture;

class TestCoreHintByItself : public QObject {
    Q_OBJECT
private slots:
    void hintComesByItselfAfterEveryKey();
    void hintComesWhereverTheLearnerIs_data();
    void hintComesWhereverTheLearnerIs();
    void hintShowsTheKeyAsked_data();
    void hintShowsTheKeyAsked();
    void noHintOutsideADrill();
};

// No miss, the clock on; the key's release takes it down, and every key, right or
// wrong, starts the wait again: five seconds, two after a miss.
void TestCoreHintByItself::hintComesByItselfAfterEveryKey() {
    Fixture fx(0, InputMode::Alphanumeric);
    DrillSession& s = fx.s();
    QTimer& hint = timer(s, "HintTimer");
    startWithSpace(s);
    QVERIFY(hint.isActive());
    QCOMPARE(hint.interval(), DrillSession::HintDelayMs);
    QCOMPARE(DrillSession::HintDelayMs, 5000);
    s.hintTick();
    QVERIFY(s.display().ring);
    QCOMPARE(s.display().spot.finger, Finger::Little);  // A: the left little finger
    QCOMPARE(s.display().spot.hand, Hand::Left);
    QCOMPARE(s.display().misses, 0);
    QVERIFY(!s.display().missMark);
    QVERIFY(timer(s, "TypeTimer").isActive());
    QVERIFY(!hint.isActive());  // shown: it stays up until a key

    typeExpected(s);
    QVERIFY(!s.display().ring);
    QCOMPARE(s.display().spot.finger, Finger::None);
    QVERIFY(hint.isActive());
    type(s, stroke(u'q'));  // a miss: the hint comes sooner
    QVERIFY(hint.isActive());
    QCOMPARE(hint.interval(), DrillRunner::HintAfterMissMs);
    QCOMPARE(DrillRunner::HintAfterMissMs, 2000);
    letTheMarkGo(s);
    QVERIFY(hint.isActive());
    s.hintTick();
    QVERIFY(s.display().ring);
    QCOMPARE(s.display().spot.finger, Finger::Index);  // B, still asked: the left index finger
    QCOMPARE(s.display().spot.hand, Hand::Left);
    QCOMPARE(s.display().misses, 1);

    // A key while the mark is up is a key too; a right key waits the full five seconds.
    type(s, stroke(u'q'));
    type(s, stroke(u'w'));
    QCOMPARE(s.state(), DrillSession::State::MissShown);
    QCOMPARE(hint.interval(), DrillRunner::HintAfterMissMs);
    letTheMarkGo(s);
    typeExpected(s);
    QVERIFY(hint.isActive());
    QCOMPARE(hint.interval(), DrillSession::HintDelayMs);
}

// Stuck halfway: on the second letter of a spelling, in the middle of a word, after a
// Shift held alone; the hint rings what is asked there.
void TestCoreHintByItself::hintComesWhereverTheLearnerIs_data() {
    QTest::addColumn<InputMode>("mode");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("typed");  // right keys first, as their characters
    QTest::addColumn<QString>("asked");  // what the key the hint rings types

    QTest::newRow("romaji し after s") << InputMode::Romaji << "し"
                                       << "s"
                                       << "i";
    QTest::newRow("romaji さんま after san") << InputMode::Romaji << "さんま"
                                             << "san"
                                             << "m";
    QTest::newRow("kana, the second kana of a word") << InputMode::Kana << "いぬ"
                                                     << "い"
                                                     << "ぬ";
    QTest::newRow("英数, in the middle of a word") << InputMode::Alphanumeric << "dog"
                                                   << "do"
                                                   << "g";
}

void TestCoreHintByItself::hintComesWhereverTheLearnerIs() {
    QFETCH(InputMode, mode);
    QFETCH(QString, word);
    QFETCH(QString, typed);
    QFETCH(QString, asked);

    Fixture fx(2, mode);
    fx.writeWords(mode, word);
    DrillSession& s = fx.s();
    QTimer& hint = timer(s, "HintTimer");
    startWithSpace(s);
    for (qsizetype i = 0; i < typed.size(); ++i)
        typeExpected(s);
    QCOMPARE(s.display().misses, 0);
    QVERIFY(hint.isActive());
    QCOMPARE(hint.interval(), DrillSession::HintDelayMs);
    s.hintTick();
    QVERIFY(s.display().ring);
    const QChar c = asked.at(0);
    QCOMPARE(s.display().spot, mode == InputMode::Kana ? kanaHintFor(c).key : alphanumericHintFor(c).key);

    // Shift down and up alone is a key as well: the wait starts again.
    hint.stop();
    s.keyPressed(shiftKey(true));
    s.keyReleased(shiftKey(false));
    QVERIFY(hint.isActive());
}

void TestCoreHintByItself::hintShowsTheKeyAsked_data() {
    QTest::addColumn<InputMode>("mode");
    QTest::addColumn<QString>("word");  // the question file's word; empty for the first level
    QTest::addColumn<int>("hand");
    QTest::addColumn<int>("finger");
    QTest::addColumn<bool>("shift");  // the Shift ring and the other hand's little finger

    const int left = int(Hand::Left);
    const int right = int(Hand::Right);
    QTest::newRow("英数 A") << InputMode::Alphanumeric << QString() << left << int(Finger::Little) << false;
    QTest::newRow("kana あ on 3") << InputMode::Kana << QString() << left << int(Finger::Middle) << false;
    QTest::newRow("kana っ, with Shift") << InputMode::Kana << "っ" << left << int(Finger::Little) << true;
    QTest::newRow("kana ー on the yen key")
        << InputMode::Kana << "ー" << right << int(Finger::Little) << false;
    QTest::newRow("kana ろ on the ro key")
        << InputMode::Kana << "ろ" << right << int(Finger::Little) << false;
    QTest::newRow("romaji か: k") << InputMode::Romaji << "か" << right << int(Finger::Middle) << false;
}

void TestCoreHintByItself::hintShowsTheKeyAsked() {
    QFETCH(InputMode, mode);
    QFETCH(QString, word);
    QFETCH(int, hand);
    QFETCH(int, finger);
    QFETCH(bool, shift);

    Fixture fx(word.isEmpty() ? 0 : 2, mode);
    if (!word.isEmpty()) fx.writeWords(mode, word);
    DrillSession& s = fx.s();
    startWithSpace(s);
    const drill::ExpectedKey asked = drill::expectedKey(s.display());
    QVERIFY(asked.key);
    s.hintTick();
    const DrillDisplay& d = s.display();
    QVERIFY(d.ring);
    QCOMPARE(int(d.spot.hand), hand);
    QCOMPARE(int(d.spot.finger), finger);
    // The spot is the key's own: the hand and finger of its row of the keyboard table.
    QCOMPARE(d.spot.hand, asked.key->hand);
    QCOMPARE(d.spot.finger, asked.key->finger);
    QCOMPARE(d.shiftRing, shift);
    if (shift) {
        QCOMPARE(d.shiftSpot.finger, Finger::Little);
        QVERIFY(d.shiftSpot.hand != d.spot.hand);
    } else {
        QCOMPARE(d.shiftSpot.finger, Finger::None);
    }
    QCOMPARE(d.misses, 0);
}

// Idle, or while the results are told, the timer's tick shows nothing.
void TestCoreHintByItself::noHintOutsideADrill() {
    Fixture fx(0, InputMode::Alphanumeric);
    DrillSession& s = fx.s();
    QVERIFY(!timer(s, "HintTimer").isActive());
    s.hintTick();
    QVERIFY(!s.display().ring);
    startWithSpace(s);
    QVERIFY(typeToTheEnd(s));
    QVERIFY(!timer(s, "HintTimer").isActive());
    s.hintTick();
    QVERIFY(!s.display().ring);
    QCOMPARE(s.display().spot.finger, Finger::None);
}

QTEST_GUILESS_MAIN(TestCoreHintByItself)
#include "tst_core_hint_by_itself.moc"
