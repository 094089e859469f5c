/*
 * Checks how a key and an input mode turn into a place on the keyboard picture and a finger, using
 * hintSpotFor without a window. One data-driven test pins exact results, among them inputs that
 * must get no hint. Another walks whole keyboard rows and compares each key with the one before
 * it. The last goes through the drill tables, so a key added there without a hint is caught.
 */
#include <QtTest>

#include "practice/hint_table.h"
#include "practice/key_tables.h"
#include "practice/question_file.h"

class TestHints : public QObject {
    Q_OBJECT
private slots:
    void spot_data();
    void spot();
    void rowsRunLeftToRight_data();
    void rowsRunLeftToRight();
    void everyDrillKeyHasAHint();
};

void TestHints::spot_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<TInputMode>("mode");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("finger");
    const auto R = TInputMode::Roma;
    const auto K = TInputMode::Kana;
    QTest::addRow("F, left index") << "F" << R << 80 << 138 << 4;
    QTest::addRow("f lower case") << "f" << K << 80 << 138 << 4;
    QTest::addRow("number row first") << "1" << R << 26 << 27 << 1;
    QTest::addRow("number row ^") << "^" << K << 26 << 346 << 8;
    QTest::addRow("upper row Q") << "Q" << R << 53 << 41 << 1;
    QTest::addRow("upper row y lower case") << "y" << K << 53 << 186 << 5;
    QTest::addRow("upper row [") << "[" << K << 53 << 360 << 8;
    QTest::addRow("home row ]") << "]" << R << 80 << 370 << 8;
    QTest::addRow("bottom row z") << "z" << K << 107 << 60 << 1;
    QTest::addRow("bottom row /") << "/" << R << 107 << 320 << 8;
    // The mode alone decides which physical key a backslash means: 376, 26 in Roma, but 350, 107
    // in Kana.
    QTest::addRow("yen key in Roma") << "\\" << R << 26 << 376 << 8;
    QTest::addRow("ro key in Kana") << "\\" << K << 107 << 350 << 8;
    // From here on the input has no hint. That is reported as all zeros, and finger 0 is the sign
    // the other tests look for.
    QTest::addRow("empty") << "" << R << 0 << 0 << 0;
    QTest::addRow("kana itself") << "あ" << K << 0 << 0 << 0;
    QTest::addRow("two keys") << "AB" << R << 0 << 0 << 0;
    QTest::addRow("space") << " " << R << 0 << 0 << 0;
    QTest::addRow("full-width A") << "Ａ" << R << 0 << 0 << 0;
    // Unicode case folding would match these to S and K.
    QTest::addRow("long s") << "ſ" << R << 0 << 0 << 0;
    QTest::addRow("kelvin sign") << "\u212A" << R << 0 << 0 << 0;
}

void TestHints::spot()
{
    QFETCH(QString, key);
    QFETCH(TInputMode, mode);
    QFETCH(int, top);
    QFETCH(int, left);
    QFETCH(int, finger);
    const HintSpot s = hintSpotFor(key, mode);
    QCOMPARE(s.top, top);
    QCOMPARE(s.left, left);
    QCOMPARE(s.finger, finger);
}

void TestHints::rowsRunLeftToRight_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<TInputMode>("mode");
    QTest::addColumn<int>("top");
    // The backslash ends this row only in Roma; in Kana it would come back with top 107 and fail.
    QTest::addRow("number row") << "1234567890-^\\" << TInputMode::Roma << 26;
    QTest::addRow("upper row") << "QWERTYUIOP@[" << TInputMode::Roma << 53;
    QTest::addRow("home row") << "ASDFGHJKL;:]" << TInputMode::Kana << 80;
    QTest::addRow("bottom row") << "ZXCVBNM,./\\" << TInputMode::Kana << 107;
}

// Keys of a row share the top and sit about one key width apart, left to right;
// fingers never move leftwards along a row.
void TestHints::rowsRunLeftToRight()
{
    QFETCH(QString, keys);
    QFETCH(TInputMode, mode);
    QFETCH(int, top);
    HintSpot previous;
    for (QChar c : keys) {
        const HintSpot s = hintSpotFor(QString(c), mode);
        QCOMPARE(s.top, top);
        QVERIFY2(s.finger >= 1 && s.finger <= 8, qPrintable(QString(c)));
        // A default HintSpot has finger 0, so the first key of a row has nothing to be compared
        // with.
        if (previous.finger != 0) {
            // For example, ^ at 346 and the yen key at 376 give a step of 30.
            const int step = s.left - previous.left;
            QVERIFY2(step >= 27 && step <= 31, qPrintable(QString(c) + " step " + QString::number(step)));
            QVERIFY(s.finger >= previous.finger);
        }
        previous = s;
    }
}

void TestHints::everyDrillKeyHasAHint()
{
    for (const QString& key : AbcKeyTable())
        QVERIFY2(hintSpotFor(key, TInputMode::Roma).finger != 0, qPrintable(key));
    // The bound stays below 0xFFFF because a char16_t would wrap to 0 after it and the loop would
    // never end. Characters without a kana key come back null and are passed over.
    for (char16_t u = 1; u < 0xFFFF; ++u) {
        const QChar key = kanaKeyFor(QChar(u));
        if (!key.isNull())
            QVERIFY2(hintSpotFor(QString(key), TInputMode::Kana).finger != 0, qPrintable(QString(QChar(u))));
    }
}

QTEST_GUILESS_MAIN(TestHints)
#include "tst_core_hints.moc"
