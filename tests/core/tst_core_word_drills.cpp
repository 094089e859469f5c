// Word drills (師範, 名人): the words of a question file, one at a time on the question
// line, the asked slot stepping along each word as it is typed.
#include <QSet>
#include <QTest>

#include "core/progress/drill_session.h"
#include "core/plans/level_table.h"
#include "session_fixture.h"

using namespace sessionfixture;

namespace {
// The first slot of the word on the line, 0 for an empty line.
int firstSlot(const DrillSession& s) {
    for (int n = 1; n <= 16; ++n)
        if (!s.display().line[std::size_t(n)].text.isEmpty()) return n;
    return 0;
}
}  // namespace

class TestCoreWordDrills : public QObject {
    Q_OBJECT
private slots:
    void wordStepping();
    void wordsFromTheFile_data();
    void wordsFromTheFile();
    void oneFilePerDrill();
};

// The word is centred on the line; each right key marks its slot done and the next one
// asked; the count goes up by words, and the last word ends the drill.
void TestCoreWordDrills::wordStepping() {
    Fixture fx(2, InputMode::Kana);
    fx.writeWords(InputMode::Kana, QStringLiteral("きっと"));
    DrillSession& s = fx.s();
    startWithSpace(s);
    QCOMPARE(s.display().countText, QStringLiteral("/30"));
    for (int word = 1; word <= 30; ++word) {
        QCOMPARE(lineText(s), QStringLiteral("きっと"));
        QCOMPARE(firstSlot(s), 7);
        for (int key = 0; key < 3; ++key) {
            for (int slot = 7; slot <= 9; ++slot) {
                const int asked = 7 + key;
                const SlotMark mark = slot < asked    ? SlotMark::Done
                                      : slot == asked ? SlotMark::Current
                                                      : SlotMark::Plain;
                QCOMPARE(s.display().line[std::size_t(slot)].mark, mark);
            }
            QCOMPARE(s.display().answered, word - 1);
            typeExpected(s);  // っ with Shift
        }
        QCOMPARE(s.display().answered, word);
        QCOMPARE(s.display().misses, 0);
        if (word < 30) QCOMPARE(s.state(), DrillSession::State::Running);
    }
    QCOMPARE(s.state(), DrillSession::State::Finishing);
    QCOMPARE(lineText(s), QStringLiteral("おしまい"));
    QVERIFY(!timer(s, "TypeTimer").isActive());
    QVERIFY(timer(s, "EndTimer").isActive());
    QVERIFY(!s.display().commandsEnabled);
}

// Every word asked is a line of the file as it is typed (が as か゛, half-width kana as
// full-width), lines that cannot be typed are never asked, and a drill is the level's
// number of words.
void TestCoreWordDrills::wordsFromTheFile_data() {
    QTest::addColumn<InputMode>("mode");
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("shown");  // what the line shows of each word that is asked

    const auto abc = InputMode::Alphanumeric;
    const auto kana = InputMode::Kana;
    QTest::newRow("英数, 師範") << abc << 2 << "AB\nc-d" << QStringList{"AB", "c-d"};
    QTest::newRow("英数, 名人, a line of kana left out") << abc << 3 << "AB\r\nあい\r\nxyz\r\n"
                                                         << QStringList{"AB", "xyz"};
    QTest::newRow("英数, sixteen keys fill the line")
        << abc << 2 << "ABCDEFGHIJKLMNOP" << QStringList{"ABCDEFGHIJKLMNOP"};
    QTest::newRow("kana, voiced kana split")
        << kana << 2 << QStringLiteral("がっこう\nぱん")
        << QStringList{QStringLiteral("か゛っこう"), QStringLiteral("は゜ん")};
    QTest::newRow("kana, half-width katakana")
        << kana << 3 << QStringLiteral("ｶﾞｯｺｳ") << QStringList{QStringLiteral("カ゛ッコウ")};
    QTest::newRow("romaji, the kana words")
        << InputMode::Romaji << 2 << QStringLiteral("かさ\nしんかんせん")
        << QStringList{QStringLiteral("かさ"), QStringLiteral("しんかんせん")};
}

void TestCoreWordDrills::wordsFromTheFile() {
    QFETCH(InputMode, mode);
    QFETCH(int, level);
    QFETCH(QString, file);
    QFETCH(QStringList, shown);

    Fixture fx(level, mode);
    fx.writeWords(mode, file);
    DrillSession& s = fx.s();
    startWithSpace(s);
    QCOMPARE(s.state(), DrillSession::State::Running);
    const int words = levelInfo(level).wordsPerDrill;
    QCOMPARE(s.display().countText, QStringLiteral("/%1").arg(words));
    QSet<QString> asked;
    for (int word = 1; word <= words; ++word) {
        const QString line = lineText(s);
        QVERIFY2(shown.contains(line), qPrintable(line));
        asked.insert(line);
        QCOMPARE(firstSlot(s), 8 - (int(line.size()) - 1) / 2);
        for (int key = 0; key < 40 && s.display().answered < word; ++key)
            typeExpected(s);
        QCOMPARE(s.display().answered, word);
        QCOMPARE(s.display().misses, 0);
    }
    QCOMPARE(s.state(), DrillSession::State::Finishing);
    // Each line of two is missed by chance only once in about 5e8 drills of 30 words.
    QCOMPARE(asked.size(), shown.size());
}

// Of several question files one is chosen as the drill starts; its words alone are asked.
void TestCoreWordDrills::oneFilePerDrill() {
    Fixture fx(2, InputMode::Alphanumeric);
    fx.write(QStringLiteral("abc1.txt"), sjis(QStringLiteral("AB")));
    fx.write(QStringLiteral("abc2.txt"), sjis(QStringLiteral("CD")));
    DrillSession& s = fx.s();
    startWithSpace(s);
    const QString first = lineText(s);
    QVERIFY2(first == QLatin1String("AB") || first == QLatin1String("CD"), qPrintable(first));
    for (int word = 0; word < 30 && s.state() == DrillSession::State::Running; ++word) {
        QCOMPARE(lineText(s), first);
        typeExpected(s);
        typeExpected(s);
    }
    QCOMPARE(s.state(), DrillSession::State::Finishing);
}

QTEST_GUILESS_MAIN(TestCoreWordDrills)
#include "tst_core_word_drills.moc"
