// The ローマ字 judge alone: whole words spelt in any accepted way, the key the record
// notes (the learner's own letter when right, the guide's when not), the guide under
// the line, its hint and the name of the key pressed.
#include <QtTest>

#include "core/plans/romaji_judge.h"
#include "jp_strokes.h"

using namespace jpstrokes;

namespace {
// A key of a romaji spelling as the jp layout types it: a letter on its key, ' as Shift+7
// (the left Shift, 7 being the right hand's), - on its key.
KeyStroke romajiKey(QChar c) {
    if (c == u'\'') return press(u"7", '\'', ShiftSide::Left);
    if (c.isLetter()) return press(QString(c.toUpper()), c.unicode());
    return press(QString(c), c.unicode());
}

struct Typed {
    int missAt = -1;  // the first key judged wrong
    QString noted;    // the verdicts' keys, one after another
    bool questionDone = false;
};

Typed typeKeys(RomajiJudge& judge, const QString& keys) {
    Typed t;
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const KeyJudge::Verdict v = judge.judge(romajiKey(keys.at(i)));
        t.noted += v.key;
        t.questionDone = v.questionDone;
        if (!v.right && t.missAt < 0) t.missAt = int(i);
    }
    return t;
}
}  // namespace

class TestRomajiJudge : public QObject {
    Q_OBJECT
private slots:
    void judge_data();
    void judge();
    void preferredSpellingsTurnTheGuideMidWord();
    void hint_data();
    void hint();
    void pressedName_data();
    void pressedName();
};

void TestRomajiJudge::judge_data() {
    QTest::addColumn<QString>("word");
    QTest::addColumn<QStringList>("preferred");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("missAt");
    QTest::addColumn<QString>("noted");
    QTest::addColumn<bool>("questionDone");  // by the last key
    QTest::addColumn<int>("done");
    QTest::addColumn<QString>("guideTyped");
    QTest::addColumn<QString>("guideRest");
    QTest::addColumn<QString>("expected");  // expectedKey() after the keys

    const auto row = [](const char* name, const QString& word, const QStringList& preferred,
                        const QString& keys, int missAt, const QString& noted, bool questionDone, int done,
                        const QString& typed, const QString& rest, const QString& expected) {
        QTest::newRow(name) << word << preferred << keys << missAt << noted << questionDone << done << typed
                            << rest << expected;
    };
    const QStringList none;
    const QString shi = QStringLiteral("し");
    row("し as si", shi, none, "si", -1, "SI", true, 1, "si", "", "");
    row("し as shi", shi, none, "shi", -1, "SHI", true, 1, "shi", "", "");
    row("し as ci", shi, none, "ci", -1, "CI", true, 1, "ci", "", "");
    row("し, nothing typed: the shortest spelling", shi, none, "", -1, "", false, 0, "", "si", "S");
    row("し, nothing typed, shi preferred", shi, {"shi"}, "", -1, "", false, 0, "", "shi", "S");
    row("し after s", shi, none, "s", -1, "S", false, 0, "s", "i", "I");
    row("し after sh: the learner's own spelling", shi, none, "sh", -1, "SH", false, 0, "sh", "i", "I");
    row("し after c", shi, {"shi"}, "c", -1, "C", false, 0, "c", "i", "I");

    const QString honka = QStringLiteral("ほんか");
    row("ん as a single n before a consonant", honka, none, "honka", -1, "HONKA", true, 3, "honka", "", "");
    row("ん as nn", honka, none, "honnka", -1, "HONNKA", true, 3, "honnka", "", "");
    row("ん as n'", honka, none, "hon'ka", -1, "HON'KA", true, 3, "hon'ka", "", "");
    row("ん as xn", honka, none, "hoxnka", -1, "HOXNKA", true, 3, "hoxnka", "", "");
    row("a single n is ん once the next key says so", honka, none, "hon", -1, "HON", false, 1, "hon", "ka",
        "K");
    row("the consonant after a single n", honka, none, "honk", -1, "HONK", false, 2, "honk", "a", "A");
    row("ん at the end needs its second key", QStringLiteral("ほん"), none, "hon", -1, "HON", false, 1, "hon",
        "n", "N");
    row("nn preferred, its first n typed: the guide keeps it", QStringLiteral("さんま"), {"nn"}, "san", -1,
        "SAN", false, 1, "san", "nma", "N");
    row("ん before y: a single n is wrong", QStringLiteral("こんや"), none, "kony", 3, "KONN", false, 1,
        "kon", "nya", "N");
    row("ん before y as n'", QStringLiteral("こんや"), none, "kon'ya", -1, "KON'YA", true, 3, "kon'ya", "",
        "");

    const QString kippu = QStringLiteral("きっぷ");
    row("っ by doubling", kippu, none, "kippu", -1, "KIPPU", true, 3, "kippu", "", "");
    row("っ on its own", kippu, none, "kixtupu", -1, "KIXTUPU", true, 3, "kixtupu", "", "");
    row("っ doubled but not finished", kippu, none, "kip", -1, "KIP", false, 2, "kip", "pu", "P");
    row("っ left out", kippu, none, "kipu", 3, "KIPP", false, 2, "kip", "pu", "P");

    const QString ka = QStringLiteral("か");
    row("a wrong key notes the guide's", ka, none, "x", 0, "K", false, 0, "", "ka", "K");
    row("a key no spelling uses", ka, none, "1", 0, "K", false, 0, "", "ka", "K");
    row("a capital is its letter", ka, none, "KA", -1, "KA", true, 1, "ka", "", "");
    row("a finished word takes no key", ka, none, "kaa", 2, "KA", false, 1, "ka", "", "");
}

void TestRomajiJudge::judge() {
    QFETCH(QString, word);
    QFETCH(QStringList, preferred);
    QFETCH(QString, keys);
    QFETCH(int, missAt);
    QFETCH(QString, noted);
    QFETCH(bool, questionDone);
    QFETCH(int, done);
    QFETCH(QString, guideTyped);
    QFETCH(QString, guideRest);
    QFETCH(QString, expected);

    RomajiJudge judge(preferred);
    judge.begin({word, word});
    const Typed t = typeKeys(judge, keys);
    QCOMPARE(t.missAt, missAt);
    QCOMPARE(t.noted, noted);
    QCOMPARE(t.questionDone, questionDone);
    QCOMPARE(judge.done(), done);
    QCOMPARE(judge.guideTyped(), guideTyped);
    QCOMPARE(judge.guideRest(), guideRest);
    QCOMPARE(judge.expectedKey(), expected);
}

// The learner ticks shi and chi while the word is on screen: the keys typed stay, the
// guide turns to the new spellings, and either spelling is still right.
void TestRomajiJudge::preferredSpellingsTurnTheGuideMidWord() {
    RomajiJudge judge({});
    judge.begin({QStringLiteral("しち"), QStringLiteral("しち")});
    typeKeys(judge, QStringLiteral("s"));
    QCOMPARE(judge.guideRest(), QStringLiteral("iti"));
    judge.setPreferredSpellings({QStringLiteral("shi"), QStringLiteral("chi")});
    QCOMPARE(judge.guideTyped(), QStringLiteral("s"));
    QCOMPARE(judge.guideRest(), QStringLiteral("hichi"));
    QCOMPARE(judge.expectedKey(), QStringLiteral("H"));
    QCOMPARE(spotText(judge.hint().key), QStringLiteral("80 196 right index"));
    const Typed t = typeKeys(judge, QStringLiteral("iti"));
    QCOMPARE(t.missAt, -1);
    QVERIFY(t.questionDone);

    // The next word is guided by them from its first key.
    judge.begin({QStringLiteral("ちし"), QStringLiteral("ちし")});
    QCOMPARE(judge.guideRest(), QStringLiteral("chishi"));
}

// The ring on the key the guide asks for next, and Shift where that key needs it.
void TestRomajiJudge::hint_data() {
    QTest::addColumn<QString>("word");
    QTest::addColumn<QStringList>("preferred");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("spot");
    QTest::addColumn<QString>("shiftSpot");
    QTest::addColumn<bool>("shiftNeeded");
    const QString none = QStringLiteral("none");
    QTest::newRow("k of ka") << "か" << QStringList{} << ""
                             << "80 255 right middle" << none << false;
    QTest::newRow("the second letter") << "か" << QStringList{} << "k"
                                       << "80 52 left little" << none << false;
    QTest::newRow("s after shi preferred") << "し" << QStringList{"shi"} << "s"
                                           << "80 196 right index" << none << false;
    // n' chosen for ん: the apostrophe is Shift+7, the left Shift.
    QTest::newRow("the apostrophe of n'") << "こんや" << QStringList{"n'"} << "kon"
                                          << "26 202 right index"
                                          << "107 18 left little" << true;
    QTest::newRow("the long vowel sign") << "らー" << QStringList{} << "ra"
                                         << "26 317 right little" << none << false;
    QTest::newRow("nothing left to ask") << "か" << QStringList{} << "ka" << none << none << false;
}

void TestRomajiJudge::hint() {
    QFETCH(QString, word);
    QFETCH(QStringList, preferred);
    QFETCH(QString, keys);
    QFETCH(QString, spot);
    QFETCH(QString, shiftSpot);
    QFETCH(bool, shiftNeeded);
    RomajiJudge judge(preferred);
    judge.begin({word, word});
    QCOMPARE(typeKeys(judge, keys).missAt, -1);
    const KanaHint h = judge.hint();
    QCOMPARE(spotText(h.key), spot);
    QCOMPARE(spotText(h.shift), shiftSpot);
    QCOMPARE(judge.shiftNeeded(), shiftNeeded);
}

// The key pressed, as the record names it among the keys pressed instead: its letter
// in capitals, or its sign.
void TestRomajiJudge::pressedName_data() {
    QTest::addColumn<KeyStroke>("stroke");
    QTest::addColumn<QString>("name");
    QTest::newRow("a letter") << press(u"K", 'k') << "K";
    QTest::newRow("a letter with Shift") << press(u"K", 'K', ShiftSide::Left) << "K";
    QTest::newRow("Shift+7") << press(u"7", '\'', ShiftSide::Left) << "'";
    QTest::newRow("a digit") << press(u"1", '1') << "1";
    QTest::newRow("the yen key") << pressX(132, '\\') << "\\";
    QTest::newRow("a keypad digit") << offTable(Vk::NumPad0 + 2, '2') << "2";
}

void TestRomajiJudge::pressedName() {
    QFETCH(KeyStroke, stroke);
    QFETCH(QString, name);
    RomajiJudge judge({});
    judge.begin({QStringLiteral("か"), QStringLiteral("か")});
    QCOMPARE(judge.pressedName(stroke), name);
}

QTEST_GUILESS_MAIN(TestRomajiJudge)
#include "tst_core_romaji_judge.moc"
