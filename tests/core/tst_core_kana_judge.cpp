// The カナ judge alone: each kana by the key that carries it, Shift only where the kana
// needs it, ろ and ー by their keys; the key the record notes, the hint and the name of
// the key pressed.
#include <QtTest>

#include "core/keyboard/key_tables.h"
#include "core/plans/kana_judge.h"
#include "core/plans/question_file.h"
#include "jp_strokes.h"

using namespace jpstrokes;

namespace {
// Right keys typed before the stroke under test: letter keys without Shift.
void typeLetters(KeyJudge& judge, const QString& letters) {
    // Each letter names its key by the capital and is sent as the lower-case character: "t"
    // presses the T key with 't', which is か. A letter that is not the right answer fails the test
    // at once, so the stroke under test starts from a known place.
    for (QChar c : letters) {
        const KeyJudge::Verdict v = judge.judge(press(QString(c.toUpper()), c.unicode()));
        QVERIFY2(v.right, qPrintable(QString(c)));
    }
}
}  // namespace

// Each data row gets a KanaJudge of its own, begun with the row's question and moved forward by
// typeLetters, so no row depends on another. The last test leaves the rows aside and walks the
// kana key table.
class TestKanaJudge : public QObject {
    Q_OBJECT
private slots:
    void judge_data();
    void judge();
    void hint_data();
    void hint();
    void everyPairOfTheKeyTable();
};

void TestKanaJudge::judge_data() {
    // A voiced kana is spelled as two characters, so done counts the mark as a step of its own: か゛
    // is finished at 2, not 1.
    QTest::addColumn<QString>("question");  // as typed: が as か゛
    QTest::addColumn<QString>("before");    // letter keys typed right first
    QTest::addColumn<KeyStroke>("stroke");
    QTest::addColumn<bool>("right");
    QTest::addColumn<QString>("noted");  // the verdict's key
    QTest::addColumn<bool>("questionDone");
    QTest::addColumn<int>("done");
    QTest::addColumn<QString>("expected");  // expectedKey() after it
    QTest::addColumn<QString>("pressed");   // pressedName() of the stroke

    const auto L = ShiftSide::Left;
    const auto R = ShiftSide::Right;
    const auto None = ShiftSide::None;
    const auto row = [](const char* name, const QString& question, const QString& before, const KeyStroke& k,
                        bool right, const QString& noted, bool questionDone, int done,
                        const QString& expected, const QString& pressed) {
        QTest::newRow(name) << question << before << k << right << noted << questionDone << done << expected
                            << pressed;
    };
    const QString ka = QStringLiteral("か");
    row("a plain kana", ka, "", press(u"T", 't'), true, ka, true, 1, "", ka);
    // The character arrives as a capital but no Shift is held, and the stroke is right: the judge
    // goes by the Shift state and not by the letter's case.
    row("Caps Lock on", ka, "", press(u"T", 'T'), true, ka, true, 1, "", ka);
    // On a miss the noted key is the kana that was asked, while the pressed name tells what was
    // struck. Here both are か, as T carries no small kana to name instead.
    row("Shift on a kana that needs none", ka, "", press(u"T", 'T', L), false, ka, false, 0, ka, ka);
    // 0x14 is the control character of Ctrl+T. The key is the right one, yet Ctrl makes the stroke
    // a miss.
    row("Ctrl on a kana", ka, "", press(u"T", 0x14, None, ssCtrl), false, ka, false, 0, ka, ka);
    row("another kana's key", ka, "", press(u"G", 'g'), false, ka, false, 0, ka, "き");
    // A keypad key has no kana to be named by, so the pressed name is the character it typed.
    row("a keypad digit", ka, "", offTable(Vk::NumPad0 + 1, '1'), false, ka, false, 0, ka, "1");
    row("a kana on a sign key", "け", "", press(u":", ':'), true, "け", true, 1, "", "け");
    row("the sign key beside it", "け", "", press(u";", ';'), false, "け", false, 0, "け", "れ");

    // The first of two strokes is right but does not finish the question: done goes to 1 and the
    // expected key moves on to ゛.
    row("a voiced kana: the kana first", "か゛", "", press(u"T", 't'), true, ka, false, 1, "゛", ka);
    row("a voiced kana: then its mark", "か゛", "t", press(u"@", '@'), true, "゛", true, 2, "", "゛");
    row("a semi-voiced kana's mark", "は゜", "f", press(u"[", '['), true, "゜", true, 2, "", "゜");
    // The order counts: the mark belongs to the question, but struck first it is a miss and leaves
    // done at 0.
    row("the mark before its kana", "か゛", "", press(u"@", '@'), false, ka, false, 0, ka, "゛");

    const QString tsu = QStringLiteral("っ");
    // This row and the next two differ only in the side of the Shift. The hint points to the other
    // hand, but the judge takes either side, and an unknown one as well.
    row("small kana, Shift on the other hand", tsu, "", press(u"Z", 'Z', R), true, tsu, true, 1, "", tsu);
    row("small kana, Shift on the same hand", tsu, "", press(u"Z", 'Z', L), true, tsu, true, 1, "", tsu);
    row("small kana, Shift of no known side", tsu, "", press(u"Z", 'Z', ShiftSide::Unknown), true, tsu, true,
        1, "", tsu);
    // The noted key keeps the question's own katakana, while the pressed name reads as the cap
    // does, in hiragana.
    row("small katakana", "ッ", "", press(u"Z", 'Z', R), true, "ッ", true, 1, "", tsu);
    row("small kana without Shift", tsu, "", press(u"Z", 'z'), false, tsu, false, 0, tsu, "つ");
    row("small kana, Shift on another key", tsu, "", press(u"X", 'X', R), false, tsu, false, 0, tsu, "さ");
    // The pressed name follows Shift and ignores Ctrl: Z is っ here and つ in the next row, though
    // both strokes are misses.
    row("small kana, Shift and Ctrl", tsu, "", press(u"Z", 0x1A, R, ssCtrl), false, tsu, false, 0, tsu, tsu);
    row("small kana, Ctrl alone", tsu, "", press(u"Z", 0x1A, None, ssCtrl), false, tsu, false, 0, tsu, "つ");
    // The layout's sign of Shift+7 is no matter: the key is.
    row("small ya on Shift+7", "ゃ", "", press(u"7", '\'', L), true, "ゃ", true, 1, "", "ゃ");
    // The g types き first, so the small っ brings done to 2 of 3 and と is asked next.
    row("a small kana inside a word", "きっと", "g", press(u"Z", 'Z', R), true, tsu, false, 2, "と", tsu);

    // Both keys send a backslash, so the strokes are built from X keycodes, 97 for the ro key and
    // 132 for the yen key, and the judge has to tell them apart by key.
    row("ろ on the ro key", "ろ", "", pressX(97, '\\'), true, "ろ", true, 1, "", "ろ");
    row("ろ on the yen key", "ろ", "", pressX(132, '\\'), false, "ろ", false, 0, "ろ", "ー");
    row("ー on the yen key", "ー", "", pressX(132, '\\'), true, "ー", true, 1, "", "ー");
    row("ー on the ro key", "ー", "", pressX(97, '\\'), false, "ー", false, 0, "ー", "ろ");
    row("ロ on the ro key", "ロ", "", pressX(97, '\\'), true, "ロ", true, 1, "", "ろ");
    // Shift+0 has no sign on the cap; X's jp layout types a tilde there.
    row("を is Shift+0", "を", "", press(u"0", '~', L), true, "を", true, 1, "", "を");
    row("ヲ is Shift+0", "ヲ", "", press(u"0", '~', L), true, "ヲ", true, 1, "", "を");
    row("わ's key without Shift is not を", "を", "", press(u"0", '0'), false, "を", false, 0, "を", "わ");
    // The character sent is '<', which plays no part: the comma key with Shift carries 、.
    row("、 is Shift+,", "、", "", press(u",", '<', L), true, "、", true, 1, "", "、");
    row(", without Shift is ね", "、", "", press(u",", ','), false, "、", false, 0, "、", "ね");
    row("「 is Shift+[", "「", "", press(u"[", '{', L), true, "「", true, 1, "", "「");
    // After the last character the judge refuses further keys: nothing is noted, done stays at 1
    // and questionDone is false for the extra stroke. The key can still be named.
    row("a finished question takes no key", ka, "t", press(u"T", 't'), false, "", false, 1, "", ka);
}

void TestKanaJudge::judge() {
    QFETCH(QString, question);
    QFETCH(QString, before);
    QFETCH(KeyStroke, stroke);
    QFETCH(bool, right);
    QFETCH(QString, noted);
    QFETCH(bool, questionDone);
    QFETCH(int, done);
    QFETCH(QString, expected);
    QFETCH(QString, pressed);

    // A new judge for each row, so done starts at 0 and grows only by the letters typed before the
    // stroke.
    KanaJudge judge;
    judge.begin({question, question});
    typeLetters(judge, before);
    // Asked before the stroke is judged: the name depends on the key and its Shift, not on whether
    // the answer turns out right.
    QCOMPARE(judge.pressedName(stroke), pressed);
    const KeyJudge::Verdict v = judge.judge(stroke);
    QCOMPARE(v.right, right);
    QCOMPARE(v.key, noted);
    QCOMPARE(v.questionDone, questionDone);
    // Read after judge(), which is what moves the place in the question; a miss must leave both
    // done and the expected key where they were.
    QCOMPARE(judge.done(), done);
    QCOMPARE(judge.expectedKey(), expected);
}

// The ring on the kana's own key and its finger, and the Shift on the other hand where
// the kana needs it.
void TestKanaJudge::hint_data() {
    // A spot is written as top, left, hand and finger, with top first: "107 60 left little" is the
    // Z key, 60 from the left and 107 down.
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("spot");
    QTest::addColumn<QString>("shiftSpot");
    QTest::addColumn<bool>("shiftNeeded");
    const QString none = QStringLiteral("none");
    QTest::newRow("か") << "か"
                        << ""
                        << "53 157 left index" << none << false;
    // With か already typed, the hint has moved on to the @ key, which carries the mark.
    QTest::newRow("the mark of が") << "か゛"
                                    << "t"
                                    << "53 332 right little" << none << false;
    QTest::newRow("ー on the yen key") << "ー"
                                       << ""
                                       << "26 376 right little" << none << false;
    QTest::newRow("ろ on the ro key") << "ろ"
                                      << ""
                                      << "107 350 right little" << none << false;
    QTest::newRow("ロ on the ro key") << "ロ"
                                      << ""
                                      << "107 350 right little" << none << false;
    QTest::newRow("っ, the right Shift") << "っ"
                                         << ""
                                         << "107 60 left little"
                                         << "107 393 right little" << true;
    QTest::newRow("ッ, the right Shift") << "ッ"
                                         << ""
                                         << "107 60 left little"
                                         << "107 393 right little" << true;
    // を shares its key with わ, so the ring alone would not tell them apart; the left Shift makes
    // the difference.
    QTest::newRow("を, the left Shift") << "を"
                                        << ""
                                        << "26 290 right little"
                                        << "107 18 left little" << true;
    QTest::newRow("、, the left Shift") << "、"
                                        << ""
                                        << "107 263 right middle"
                                        << "107 18 left little" << true;
    // A finished question has no next key, so both spots are none and no Shift is needed.
    QTest::newRow("nothing left to ask") << "か"
                                         << "t" << none << none << false;
}

void TestKanaJudge::hint() {
    QFETCH(QString, question);
    QFETCH(QString, before);
    QFETCH(QString, spot);
    QFETCH(QString, shiftSpot);
    QFETCH(bool, shiftNeeded);
    KanaJudge judge;
    judge.begin({question, question});
    // The hint is for the next character due, so the earlier letters must go in before it is read.
    typeLetters(judge, before);
    const KanaHint h = judge.hint();
    QCOMPARE(spotText(h.key), spot);
    QCOMPARE(spotText(h.shift), shiftSpot);
    // shiftNeeded() is checked beside the Shift spot because the two must agree: it is true in
    // just those rows that name a Shift.
    QCOMPARE(judge.shiftNeeded(), shiftNeeded);
}

// The single-key drill asks the kana of the key table, and the judge takes each on the
// key the table pairs it with: the two must agree on every kana.
void TestKanaJudge::everyPairOfTheKeyTable() {
    for (const KanaKey& pair : KanaKeyTable()) {
        // First the plain lookup from kana to key, which must give back the key the pair was
        // listed with.
        QCOMPARE(QString(kanaKeyFor(pair.kana.at(0))), pair.key);
        // The key whose own character is the pair's: for ろ the ro key, not the yen key.
        const KeyStroke k =
            onKey(jisKeyForDrillKey(pair.key.at(0), InputMode::Kana), pair.key.at(0), ShiftSide::None, 0);
        // A pair is one whole question, so each one starts a new judge.
        KanaJudge judge;
        judge.begin({pair.kana, pair.kana, true});
        // The stroke was built without Shift, so a kana that needs Shift could not pass here: the
        // table may pair only kana typed by the bare key.
        QCOMPARE(judge.pressedName(k), pair.kana);
        QVERIFY2(judge.judge(k).right, qPrintable(pair.kana));
    }
}

QTEST_GUILESS_MAIN(TestKanaJudge)
#include "tst_core_kana_judge.moc"
