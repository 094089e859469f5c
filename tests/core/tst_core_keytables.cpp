/*
 * Pins the two tables behind the single-key drills, the 47 alphanumeric keys and the 45 kana with
 * their keys, by comparing them entry by entry with strings written out here. Two tests share the
 * kana strings: one holds the table to them, the other the lookup by character, so table and
 * lookup agree without being compared directly. The last test fixes the two question counts.
 */
#include <QtTest>

#include "core/keyboard/key_tables.h"
#include "core/plans/question_file.h"

class TestKeyTables : public QObject {
    Q_OBJECT
private slots:
    void abcTableInOrder();
    void kanaTableInOrder();
    void kanaTableAgreesWithConversion();
    void questionCounts();
};

void TestKeyTables::abcTableInOrder() {
    const QString expected = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890-^\\@:;[],./");
    const auto& table = AbcKeyTable();
    // Compared first, because the loop runs to the table's size and indexes the expected string
    // with it.
    QCOMPARE(expected.size(), qsizetype(table.size()));
    for (int i = 0; i < int(table.size()); ++i)
        QCOMPARE(table[i], QString(expected[i]));
    QCOMPARE(table[0], QStringLiteral("A"));
    QCOMPARE(table[26], QStringLiteral("1"));
    QCOMPARE(table[35], QStringLiteral("0"));
    // Index 38 follows 26 letters, 10 digits, "-" and "^". Checking the code point pins a real
    // backslash, not a yen sign that may look the same.
    QCOMPARE(table[38].at(0).unicode(), char16_t(0x5C));
    QCOMPARE(table[45], QStringLiteral("."));
    QCOMPARE(table[46], QStringLiteral("/"));
}

// あ..ん and the key each is on, in the table's order.
const QString KanaInOrder = QStringLiteral(
    "あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらりるれろわん");
// Position i here is the key for position i above, so both strings must change together. Near the
// end, "\\0" is a backslash for ろ and then a zero for わ, not a null character.
const QString KeysInOrder = QStringLiteral("3e456tgh:bxdrpcqazwsui1,kfv2^-jn]/m789ol.;\\0y");

void TestKeyTables::kanaTableInOrder() {
    const auto& table = KanaKeyTable();
    QCOMPARE(KanaInOrder.size(), qsizetype(table.size()));
    QCOMPARE(KeysInOrder.size(), qsizetype(table.size()));
    for (int i = 0; i < int(table.size()); ++i) {
        QCOMPARE(table[i].kana, QString(KanaInOrder[i]));
        QCOMPARE(table[i].key, QString(KeysInOrder[i]));
    }
    QCOMPARE(table.front().kana, QStringLiteral("あ"));
    QCOMPARE(table.front().key, QStringLiteral("3"));
    QCOMPARE(table.back().kana, QStringLiteral("ん"));
    QCOMPARE(table.back().key, QStringLiteral("y"));
}

// The single-key drill and the word drill must expect the same key for the same kana,
// and no kana of the single-key drill is a small one (which needs Shift).
void TestKeyTables::kanaTableAgreesWithConversion() {
    for (int i = 0; i < KanaInOrder.size(); ++i) {
        QCOMPARE(QString(kanaKeyFor(KanaInOrder[i])), QString(KeysInOrder[i]));
        QVERIFY(!isSmallKana(QString(KanaInOrder[i])));
    }
}

void TestKeyTables::questionCounts() {
    // One less than the alphanumeric table's 47 entries, whereas the kana count equals its table.
    QCOMPARE(AbcQuestionCount, 46);
    QCOMPARE(KanaQuestionCount, 45);
}

QTEST_GUILESS_MAIN(TestKeyTables)
#include "tst_core_keytables.moc"
