// The hint that comes by itself: five seconds on a question without a key, and the
// ring and the finger show as Space would show them; once a question.
#include <QTest>

#include "core/progress/drill_session.h"
#include "session_fixture.h"

using namespace sessionfixture;

class TestCoreHintByItself : public QObject {
    Q_OBJECT
private slots:
    void hintComesByItselfOncePerQuestion();
    void hintShowsTheKeyAsked_data();
    void hintShowsTheKeyAsked();
    void noHintOutsideADrill();
};

// No miss, the clock on; the key's release takes it down, the next question arms it
// again, and any key on a question leaves that one without it.
void TestCoreHintByItself::hintComesByItselfOncePerQuestion() {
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
    QVERIFY(!hint.isActive());  // once per question

    typeExpected(s);
    QVERIFY(!s.display().ring);
    QCOMPARE(s.display().spot.finger, Finger::None);
    QVERIFY(hint.isActive());
    type(s, stroke(u'q'));  // any key on the question: no hint for it any more
    QVERIFY(!hint.isActive());
    letTheMarkGo(s);
    QVERIFY(!hint.isActive());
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
