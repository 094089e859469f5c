// The sources of single keys, alone: keys in the order of their table (OrderedKeys) and
// keys drawn at random (RandomKeys), on small tables and on the tables the catalogue
// gives the first two levels.
#include <QSet>
#include <QtTest>

#include "core/drill/random_source.h"
#include "core/plans/drill_catalogue.h"
#include "core/plans/ordered_keys.h"
#include "core/plans/random_keys.h"

// InputMode travels through the data tables below as a column, and QTest keeps column values by
// meta type.
Q_DECLARE_METATYPE(InputMode)

namespace {

// Builds one question per character, shown and typed alike and marked as a key alone. An empty
// string gives an empty table, which is the case the sources have to refuse.
QList<Question> keysAlone(const QString& keys) {
    QList<Question> table;
    for (QChar c : keys)
        table.append({QString(c), QString(c), true});
    return table;
}

// Splits by QChar, so it suits text where each kana is one UTF-16 unit. A pair such as きゃ would
// come apart into two entries.
QStringList eachOf(const QString& text) {
    QStringList out;
    for (QChar c : text)
        out << QString(c);
    return out;
}

// 47 characters: 26 letters, 10 digits and 11 signs. "/" is last, at index 46, and the ordered
// level depends on that place.
const QString AbcKeys = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890-^\\@:;[],./");
// 45 kana, without を. The romaji list below has を and so holds 46.
const QString KanaKeys = QStringLiteral(
    "あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらりるれろわん");
const QString RomajiKana = QStringLiteral(
    "あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらりるれろわをん");

// Adds up to 104 entries: 46 plain kana, 25 voiced ones and 33 pairs. The pairs are split on
// spaces, so the space that ends the first literal matters: without it みょ and りゃ would join into
// one entry.
QStringList romajiRandomTable() {
    return eachOf(RomajiKana) + eachOf(QStringLiteral("がぎぐげござじずぜぞだぢづでどばびぶべぼぱぴぷぺぽ")) +
           QStringLiteral(
               "きゃ きゅ きょ しゃ しゅ しょ ちゃ ちゅ ちょ にゃ にゅ にょ ひゃ ひゅ ひょ みゃ みゅ みょ "
               "りゃ りゅ りょ ぎゃ ぎゅ ぎょ じゃ じゅ じょ びゃ びゅ びょ ぴゃ ぴゅ ぴょ")
               .split(u' ');
}

}  // namespace

class TestKeySources : public QObject {
    Q_OBJECT
private slots:
    // QTest calls init before each data row, so a row starts from the same seed whichever rows ran
    // before it.
    void init() { ProgramRandom::seed(11); }
    void orderedKeys_data();
    void orderedKeys();
    void orderedLevelDrill_data();
    void orderedLevelDrill();
    void randomKeys_data();
    void randomKeys();
    void randomLevelDrill_data();
    void randomLevelDrill();
};

void TestKeySources::orderedKeys_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("asked");  // empty: the source refuses
    QTest::newRow("the first keys, in order") << "ABCDE" << 3 << "ABC";
    QTest::newRow("the whole table") << "ABC" << 3 << "ABC";
    // The count is only a ceiling for keys in order: five asked of three gives three, with no
    // second round.
    QTest::newRow("more than the table holds") << "ABC" << 5 << "ABC";
    QTest::newRow("none asked") << "ABC" << 0 << "";
    QTest::newRow("an empty table") << "" << 5 << "";
}

void TestKeySources::orderedKeys() {
    QFETCH(QString, table);
    QFETCH(int, count);
    QFETCH(QString, asked);
    OrderedKeys source(keysAlone(table), count);
    QuestionSource::Refusal refusal;
    // The source must refuse exactly when nothing would be asked, for a zero count as for an empty
    // table. The refusal carries no message.
    QCOMPARE(source.prepare(refusal), !asked.isEmpty());
    QVERIFY(refusal.told.isEmpty());
    if (asked.isEmpty()) return;
    QCOMPARE(source.count(), int(asked.size()));
    for (int i = 0; i < source.count(); ++i)
        QCOMPARE(source.question(i), (Question{asked.mid(i, 1), asked.mid(i, 1), true}));
}

// ド素人: every key of the table in its order, but the alphanumeric "/", the 47th.
void TestKeySources::orderedLevelDrill_data() {
    QTest::addColumn<InputMode>("mode");
    QTest::addColumn<QString>("asked");
    QTest::addColumn<bool>("keyAlone");
    // left(46) keeps indexes 0 to 45 and so drops "/" alone.
    QTest::newRow("英数, 46 of 47") << InputMode::Alphanumeric << AbcKeys.left(46) << true;
    QTest::newRow("カナ, 45") << InputMode::Kana << KanaKeys << true;
    // Romaji expects keyAlone to be false: a kana such as か takes two letters there.
    QTest::newRow("ローマ字, あ..ん with を") << InputMode::Romaji << RomajiKana << false;
}

void TestKeySources::orderedLevelDrill() {
    QFETCH(InputMode, mode);
    QFETCH(QString, asked);
    QFETCH(bool, keyAlone);
    const std::unique_ptr<QuestionSource> source = levelDrill(0, mode).makeSource();
    QVERIFY(source);
    QuestionSource::Refusal refusal;
    // The source is prepared before its count and questions are read, the same order as in the
    // other tests here.
    QVERIFY(source->prepare(refusal));
    QCOMPARE(source->count(), int(asked.size()));
    for (int i = 0; i < source->count(); ++i)
        QCOMPARE(source->question(i), (Question{asked.mid(i, 1), asked.mid(i, 1), keyAlone}));
}

void TestKeySources::randomKeys_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("prepared");
    QTest::newRow("more than the table") << "ABC" << 50 << true;
    // The count limits how many questions there are, not the keys they come from: with two
    // questions, all six keys must still turn up.
    QTest::newRow("fewer than the table") << "ABCDEF" << 2 << true;
    QTest::newRow("none asked") << "ABC" << 0 << false;
    QTest::newRow("an empty table") << "" << 5 << false;
}

// Each question from the whole table, drawn as it comes up: over many draws every key
// comes, and only those.
void TestKeySources::randomKeys() {
    QFETCH(QString, table);
    QFETCH(int, count);
    QFETCH(bool, prepared);
    RandomKeys source(keysAlone(table), count);
    QuestionSource::Refusal refusal;
    QCOMPARE(source.prepare(refusal), prepared);
    QVERIFY(refusal.told.isEmpty());
    if (!prepared) return;
    // Unlike keys in order, the count is not cut to the table: 50 questions from three keys stay
    // 50.
    QCOMPARE(source.count(), count);
    QSet<QString> seen;
    // i % count keeps the index among the source's questions while it asks them over and over.
    // This needs a fresh draw at each call: were the answers kept, the row with two questions
    // could show at most two of its six keys.
    for (int i = 0; i < 600; ++i) {
        const Question q = source.question(i % count);
        // QString::contains looks for a substring, so it would accept an empty text, or "AB" in
        // "ABC". The length check rules both out.
        QVERIFY2(table.contains(q.typed) && q.typed.size() == 1, qPrintable(q.typed));
        QCOMPARE(q.shown, q.typed);
        QVERIFY(q.keyAlone);
        seen.insert(q.typed);
    }
    // The table has no repeats and each draw was found in it, so equal sizes mean equal sets.
    QCOMPARE(seen.size(), table.size());
}

// 初段: the level's count, each drawn from the whole table; in 英数 the "/" the ordered
// drill never asks comes up too; romaji adds the voiced kana and the ゃゅょ pairs.
void TestKeySources::randomLevelDrill_data() {
    QTest::addColumn<InputMode>("mode");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("table");
    QTest::addColumn<bool>("keyAlone");
    QTest::newRow("英数, 46 of all 47") << InputMode::Alphanumeric << 46 << eachOf(AbcKeys) << true;
    QTest::newRow("カナ, 45 of 45") << InputMode::Kana << 45 << eachOf(KanaKeys) << true;
    QTest::newRow("ローマ字, 46 of 104") << InputMode::Romaji << 46 << romajiRandomTable() << false;
}

void TestKeySources::randomLevelDrill() {
    QFETCH(InputMode, mode);
    QFETCH(int, count);
    QFETCH(QStringList, table);
    QFETCH(bool, keyAlone);
    const std::unique_ptr<QuestionSource> source = levelDrill(1, mode).makeSource();
    QVERIFY(source);
    QuestionSource::Refusal refusal;
    QVERIFY(source->prepare(refusal));
    QCOMPARE(source->count(), count);
    QSet<QString> seen;
    // The romaji table needs this many draws. With 104 equally likely entries, 5000 draws give
    // each about 48 turns, while 600 would leave some entry out in roughly one run of four.
    for (int i = 0; i < 5000; ++i) {
        const Question q = source->question(i % count);
        // Here the table is a list, so contains compares whole entries, and a two-character pair
        // passes without a length check.
        QVERIFY2(table.contains(q.typed), qPrintable(q.typed));
        QCOMPARE(q.shown, q.typed);
        QCOMPARE(q.keyAlone, keyAlone);
        seen.insert(q.typed);
    }
    QCOMPARE(seen.size(), table.size());
}

QTEST_GUILESS_MAIN(TestKeySources)
#include "tst_core_key_sources.moc"
