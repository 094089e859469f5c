// The questions of a drill aimed at the weak keys, from a seeded random source.
#include <QtTest>
#include <random>

#include "core/plans/weak_drill.h"
#include "core/romaji/romaji_table.h"

using namespace weakdrill;

namespace {

// Checks the properties that questions for weak keys must have whatever the random source gives,
// by running the generators over many seeds instead of expecting fixed lists. The source made here
// holds the engine by reference, so the engine must outlive it, and reseeding the engine restarts
// the numbers; a bound of zero or less gives 0, since the distribution needs a range that is not
// empty. Single key questions are tested for their mix and for repeats, romaji words first as
// picked from the file's lines and then as built around the focus kana.
RandomBelow seeded(std::mt19937& engine) {
    return [&engine](int n) { return n <= 0 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(engine); };
}

// Enough runs for the checks on what turns up over all seeds together, which a single drill need
// not meet.
constexpr int Seeds = 200;

}  // namespace

class TestWeakDrill : public QObject {
    Q_OBJECT
private slots:
    void keyQuestions_data();
    void keyQuestions();
    void repeatsOnlyWhenNothingElseIsLeft();
    void romajiWordsFromTheFile();
    void romajiWordsHoldTheKanaAsTyped_data();
    void romajiWordsHoldTheKanaAsTyped();
    void romajiWordsMadeAroundEachFocusKana();
};

// The pool is what the drill may ask anyway, the focus the weak keys; a focus key need not be in
// the pool, and the focus may be empty.
void TestWeakDrill::keyQuestions_data() {
    QTest::addColumn<QStringList>("pool");
    QTest::addColumn<QStringList>("focus");
    QTest::addRow("英数, four keys") << keyPool(InputMode::Alphanumeric) << QStringList{"B", "Y", "-", "P"};
    QTest::addRow("カナ, four keys") << keyPool(InputMode::Kana) << QStringList{"た", "ほ", "ろ", "む"};
    QTest::addRow("カナ, keys off the table") << keyPool(InputMode::Kana) << QStringList{"゛", "ぁ", "ね"};
    QTest::addRow("one key") << keyPool(InputMode::Alphanumeric) << QStringList{"Z"};
    QTest::addRow("no focus") << keyPool(InputMode::Kana) << QStringList{};
}

// Limits on length, repeats and the weak share hold for each seed by itself; that every key of
// pool and focus is asked at some time is checked only over all the seeds.
void TestWeakDrill::keyQuestions() {
    QFETCH(QStringList, pool);
    QFETCH(QStringList, focus);
    QSet<QString> seen;
    std::mt19937 engine;
    for (std::uint32_t seed = 1; seed <= Seeds; ++seed) {
        engine.seed(seed);
        // The namespace is written out because inside the class the plain name finds this test
        // method.
        const QStringList questions = weakdrill::keyQuestions(focus, pool, seeded(engine));
        QCOMPARE(questions.size(), KeyCount);
        int weak = 0;
        for (qsizetype i = 0; i < questions.size(); ++i) {
            const QString& q = questions[i];
            QVERIFY2(pool.contains(q) || focus.contains(q), qPrintable(q));
            if (i > 0)
                QVERIFY2(q != questions[i - 1], qPrintable(QStringLiteral("seed %1: %2").arg(seed).arg(q)));
            weak += focus.contains(q);
            seen.insert(q);
        }
        // Without a focus there is no weak share to measure, and the division by focus.size()
        // below would be by zero.
        if (!focus.isEmpty()) {
            QVERIFY2(weak >= KeyCount * 4 / 10 && weak <= KeyCount * 6 / 10,
                     qPrintable(QString::number(weak)));
            // Each focus key about as often as the others.
            for (const QString& k : focus)
                QVERIFY(qAbs(questions.count(k) - KeyCount / 2 / focus.size()) <= 1);
        }
    }
    for (const QString& k : pool + focus)
        QVERIFY2(seen.contains(k), qPrintable(k));
}

// The rule against asking a key twice running gives way only when the focus and the pool hold one
// key between them; with no keys at all the list is empty.
void TestWeakDrill::repeatsOnlyWhenNothingElseIsLeft() {
    std::mt19937 engine(3);
    // Two keys: half and half, so they take turns.
    const QStringList turns = weakdrill::keyQuestions({"A"}, {"A", "B"}, seeded(engine), 10);
    // Joined, ten keys of one character each make ten characters, so this also catches an empty
    // question.
    QCOMPARE(turns.join(QString()).size(), 10);
    for (qsizetype i = 1; i < turns.size(); ++i)
        QVERIFY(turns[i] != turns[i - 1]);
    QCOMPARE(weakdrill::keyQuestions({"A"}, {"A"}, seeded(engine), 3), (QStringList{"A", "A", "A"}));
    QVERIFY(weakdrill::keyQuestions({}, {}, seeded(engine)).isEmpty());
}

void TestWeakDrill::romajiWordsFromTheFile() {
    const QStringList lines = {"さくら", "たぬき", "しんぶん", "きって", "ほたる", "ねこ"};
    std::mt19937 engine;
    QSet<QString> firsts;
    for (std::uint32_t seed = 1; seed <= Seeds; ++seed) {
        engine.seed(seed);
        // Just three lines hold た or ん, so asking for three words must bring each of them once.
        const QStringList words = romajiWords({"た", "ん"}, lines, seeded(engine), 3);
        QCOMPARE(words.size(), 3);
        for (const QString& w : words)
            QVERIFY2(QStringList({"たぬき", "しんぶん", "ほたる"}).contains(w), qPrintable(w));
        QCOMPARE(QSet<QString>(words.cbegin(), words.cend()).size(), 3);
        firsts.insert(words[0]);
    }
    QCOMPARE(firsts.size(), 3);  // in random order
    engine.seed(1);
    // Only ねこ holds ね, though two words are asked for: the file's word comes first, before any
    // that is built.
    QCOMPARE(romajiWords({"ね"}, lines, seeded(engine), 2).value(0), QStringLiteral("ねこ"));
}

// A line holds a kana as romaji types it: か゛ is が and holds no か, katakana are their
// hiragana, and きゃ (kya) holds no き (ki).
void TestWeakDrill::romajiWordsHoldTheKanaAsTyped_data() {
    QTest::addColumn<QStringList>("focus");
    QTest::addColumn<QStringList>("held");  // of the lines below, those chosen
    QTest::addRow("か") << QStringList{"か"} << QStringList{"カサ", "かさ"};
    QTest::addRow("が, written either way") << QStringList{"が"} << QStringList{"か゛いと゛", "がくふ"};
    QTest::addRow("が as typed") << QStringList{"か゛"} << QStringList{"か゛いと゛", "がくふ"};
    QTest::addRow("き") << QStringList{"き"} << QStringList{"きのこ"};
    QTest::addRow("きゃ") << QStringList{"きゃ"} << QStringList{"きゃく"};
    QTest::addRow("no focus") << QStringList{} << QStringList{};
}

// The words that are also lines must be exactly the held ones. Asking for ten, more than the seven
// lines, leaves no chance that a fitting line was merely not drawn.
void TestWeakDrill::romajiWordsHoldTheKanaAsTyped() {
    QFETCH(QStringList, focus);
    QFETCH(QStringList, held);
    const QStringList lines = {"か゛いと゛", "カサ", "きゃく", "かさ", "きのこ", "がくふ", "゛"};
    std::mt19937 engine(1);
    // More than the lines: each line held is taken, and the rest built.
    const QStringList words = romajiWords(focus, lines, seeded(engine), 10);
    QSet<QString> fromTheLines;
    for (const QString& w : words)
        if (lines.contains(w)) fromTheLines.insert(w);
    QCOMPARE(fromTheLines, QSet<QString>(held.cbegin(), held.cend()));
    // With no focus there is nothing to build around, so the list is empty although ten words are
    // asked for.
    QCOMPARE(words.size(), focus.isEmpty() ? 0 : 10);
}

// Neither line given holds a focus kana, so all twelve words of each seed have to be built. They
// must be two to five characters long, possible to spell in romaji, and free of a kana that cannot
// stand first or last.
void TestWeakDrill::romajiWordsMadeAroundEachFocusKana() {
    const QStringList focus = {"っ", "ゃ", "ん", "ー", "ぬ", "ぇ"};
    std::mt19937 engine;
    QMap<QString, int> per;
    for (std::uint32_t seed = 1; seed <= Seeds; ++seed) {
        engine.seed(seed);
        const QStringList words = romajiWords(focus, {"さくら", "ねこ"}, seeded(engine), 12);
        QCOMPARE(words.size(), 12);
        for (const QString& w : words) {
            QVERIFY2(w.size() >= 2 && w.size() <= 5, qPrintable(w));
            QVERIFY2(RomajiTable::canSpell(w), qPrintable(w));
            QVERIFY2(!w.startsWith(QStringLiteral("ん")) && !w.startsWith(QStringLiteral("ー")),
                     qPrintable(w));
            QVERIFY2(!w.endsWith(QStringLiteral("っ")), qPrintable(w));
            int held = 0;
            // A word with two focus kana counts for both, so the counts together may exceed the
            // number of words.
            for (const QString& f : focus)
                if (w.contains(f)) ++per[f], ++held;
            QVERIFY2(held > 0, qPrintable(w));
        }
    }
    // Over 200 seeds there are 2400 words for six kana, about 400 each if shared evenly; at least
    // 200 shows that none is neglected.
    for (const QString& f : focus)
        QVERIFY2(per.value(f) >= Seeds, qPrintable(f));
}

QTEST_GUILESS_MAIN(TestWeakDrill)
#include "tst_core_weak_drill.moc"
