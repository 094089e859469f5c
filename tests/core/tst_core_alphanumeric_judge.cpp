// The 英数 judge alone: strokes as the jp layout delivers them, the verdict, the key the
// record notes, the hint and the name of the key pressed.
#include <QtTest>

#include "core/plans/alphanumeric_judge.h"
#include "jp_strokes.h"

using namespace jpstrokes;

namespace {
// Right keys typed before the stroke under test: letters on their own keys.
void typeLetters(KeyJudge& judge, const QString& letters) {
    // QVERIFY2 leaves just this helper when a letter is judged wrong; the calling test is marked
    // failed but runs on from the state reached so far.
    for (QChar c : letters) {
        // The key is named by the capital and the character by the letter as given, so "a" becomes
        // press("A", 'a'), a stroke without Shift.
        const KeyJudge::Verdict v = judge.judge(press(QString(c.toUpper()), c.unicode()));
        QVERIFY2(v.right, qPrintable(QString(c)));
    }
}
}  // namespace

// Each test builds its own judge, so no progress passes from one row or test to the next.
class TestAlphanumericJudge : public QObject {
    Q_OBJECT
private slots:
    void judge_data();
    void judge();
    void hint_data();
    void hint();
    void aNewQuestionStartsOver();
};

void TestAlphanumericJudge::judge_data() {
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("before");  // typed right first
    QTest::addColumn<KeyStroke>("stroke");
    QTest::addColumn<bool>("right");
    QTest::addColumn<QString>("noted");  // the verdict's key
    QTest::addColumn<bool>("questionDone");
    QTest::addColumn<int>("done");
    QTest::addColumn<QString>("expected");  // expectedKey() after it
    QTest::addColumn<QString>("pressed");   // pressedName() of the stroke

    const auto L = ShiftSide::Left;
    const auto R = ShiftSide::Right;
    // The typed parameters turn the literals into QString, bool and int, the types the columns
    // above were declared with; a row whose types differ from its columns would stop the test.
    const auto row = [](const char* name, const QString& question, const QString& before, const KeyStroke& k,
                        bool right, const QString& noted, bool questionDone, int done,
                        const QString& expected, const QString& pressed) {
        QTest::newRow(name) << question << before << k << right << noted << questionDone << done << expected
                            << pressed;
    };
    // The first three rows pin that case is not judged: 'a' and 'A' each answer either question,
    // and the key noted is the capital.
    row("lower case asked, lower case typed", "a", "", press(u"A", 'a'), true, "A", true, 1, "", "A");
    row("lower case asked, Shift+A", "a", "", press(u"A", 'A', R), true, "A", true, 1, "", "A");
    row("upper case asked, lower case typed", "A", "", press(u"A", 'a'), true, "A", true, 1, "", "A");
    row("Caps Lock: a capital without Shift", "ab", "", press(u"A", 'A'), true, "A", false, 1, "B", "A");
    row("another letter", "ab", "", press(u"B", 'b'), false, "A", false, 0, "A", "B");
    row("the word's last key", "ab", "a", press(u"B", 'b'), true, "B", true, 2, "", "B");
    // A miss moves nothing: after "a" of "abc", typing x leaves done at 1 and B still asked, and
    // the verdict notes B, not X.
    row("a miss inside a word notes the key asked", "abc", "a", press(u"X", 'x'), false, "B", false, 1, "B",
        "X");
    row("a sign", "-", "", press(u"-", '-'), true, "-", true, 1, "", "-");
    row("@", "@", "", press(u"@", '@'), true, "@", true, 1, "", "@");
    row("a sign is not its neighbour", ".", "", press(u",", ','), false, ".", false, 0, ".", ",");
    // The character typed decides for signs, not the key cap: the 1 key with Shift gives '!',
    // which is wrong for "1" and is also the name shown for the stroke.
    row("Shift's sign is another key", "1", "", press(u"1", '!', L), false, "1", false, 0, "1", "!");
    row("Shift+; is +, not ;", ";", "", press(u";", '+', L), false, ";", false, 0, ";", "+");
    // Two different keys type the same backslash, and both must be taken. The ro key with Shift
    // types _ and is a miss, so the character counts here too.
    row("\\ on the yen key", "\\", "", pressX(132, '\\'), true, "\\", true, 1, "", "\\");
    row("\\ on the ro key", "\\", "", pressX(97, '\\'), true, "\\", true, 1, "", "\\");
    row("Shift on the ro key is _", "\\", "", pressX(97, '_', L), false, "\\", false, 0, "\\", "_");
    // Shift+0 has no sign on the cap; X's jp layout types a tilde there.
    row("Shift+0", "0", "", press(u"0", '~', L), false, "0", false, 0, "0", "~");
    row("a keypad digit is named as it typed", "a", "", offTable(Vk::NumPad0 + 1, '1'), false, "A", false, 0,
        "A", "1");
    // The typing before the stroke has already used up the question: the verdict is wrong with an
    // empty key, questionDone is false and done stays at 1.
    row("a finished question takes no key", "a", "a", press(u"A", 'a'), false, "", false, 1, "", "A");
}

void TestAlphanumericJudge::judge() {
    QFETCH(QString, question);
    QFETCH(QString, before);
    QFETCH(KeyStroke, stroke);
    QFETCH(bool, right);
    QFETCH(QString, noted);
    QFETCH(bool, questionDone);
    QFETCH(int, done);
    QFETCH(QString, expected);
    QFETCH(QString, pressed);

    AlphanumericJudge judge;
    judge.begin({question, question});
    typeLetters(judge, before);
    // The name is read before judge() takes the stroke, while the question is still where the
    // row's "before" letters left it.
    QCOMPARE(judge.pressedName(stroke), pressed);
    const KeyJudge::Verdict v = judge.judge(stroke);
    QCOMPARE(v.right, right);
    QCOMPARE(v.key, noted);
    QCOMPARE(v.questionDone, questionDone);
    // done() and expectedKey() are read after the stroke, so they show whether it moved the
    // question on: "ab" with a right A gives 1 and "B", a miss gives 0 and "A".
    QCOMPARE(judge.done(), done);
    QCOMPARE(judge.expectedKey(), expected);
}

// The ring on the key asked and its finger; 英数 never asks for Shift, not even for a
// capital.
void TestAlphanumericJudge::hint_data() {
    // The spot column holds the text spotText() makes of the hinted key, so a row compares
    // position and finger in one string.
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("spot");
    QTest::newRow("a") << "a"
                       << ""
                       << "80 52 left little";
    QTest::newRow("A") << "A"
                       << ""
                       << "80 52 left little";
    QTest::newRow("1") << "1"
                       << ""
                       << "26 27 left little";
    QTest::newRow("\\ is the yen key") << "\\"
                                       << ""
                                       << "26 376 right little";
    QTest::newRow(".") << "."
                       << ""
                       << "107 292 right ring";
    QTest::newRow("/") << "/"
                       << ""
                       << "107 320 right little";
    // The hint follows the progress in the word: with "a" typed, "ak" must point at K and no
    // longer at A.
    QTest::newRow("the second key of a word") << "ak"
                                              << "a"
                                              << "80 255 right middle";
    QTest::newRow("nothing left to ask") << "a"
                                         << "a"
                                         << "none";
}

void TestAlphanumericJudge::hint() {
    QFETCH(QString, question);
    QFETCH(QString, before);
    QFETCH(QString, spot);
    AlphanumericJudge judge;
    judge.begin({question, question});
    typeLetters(judge, before);
    const KanaHint h = judge.hint();
    QCOMPARE(spotText(h.key), spot);
    // These hold for each row, the capital and the finished question included: no Shift key is
    // ringed and both halves of the guide are empty.
    QCOMPARE(spotText(h.shift), QStringLiteral("none"));
    QVERIFY(!judge.shiftNeeded());
    QVERIFY(judge.guideTyped().isEmpty());
    QVERIFY(judge.guideRest().isEmpty());
}

void TestAlphanumericJudge::aNewQuestionStartsOver() {
    AlphanumericJudge judge;
    judge.begin({QStringLiteral("ab"), QStringLiteral("ab")});
    // One letter of "ab" is done here, so the zero expected after the second begin() shows that
    // progress is dropped and not carried over.
    typeLetters(judge, QStringLiteral("a"));
    // What the line shows is not what is judged: the typed text is.
    judge.begin({QStringLiteral("XY"), QStringLiteral("cd")});
    QCOMPARE(judge.done(), 0);
    QCOMPARE(judge.expectedKey(), QStringLiteral("C"));
    // X is the first letter of the text shown, and it must be a miss. The miss leaves C asked,
    // which is why the next stroke can still be right.
    QVERIFY(!judge.judge(press(u"X", 'x')).right);
    QVERIFY(judge.judge(press(u"C", 'c')).right);
}

// The guiless main starts a QCoreApplication, so the test runs without a display.
QTEST_GUILESS_MAIN(TestAlphanumericJudge)
#include "tst_core_alphanumeric_judge.moc"
