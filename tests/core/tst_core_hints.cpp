/*
 * Checks the lookup that turns a key text and an input mode into a place on the keyboard picture
 * and the finger that types it. Single cases, the order of keys along each row, the keys of the
 * drill tables and a full table of coordinates all go through hintSpotFor, and code() folds hand
 * and finger into one number so that results can be compared and ordered. The tests share no
 * state, so their order does not matter.
 */
#include <QtTest>

#include "core/keyboard/hint_table.h"
#include "core/keyboard/key_tables.h"
#include "core/plans/question_file.h"

namespace {

// The finger codes the cases are written in: 1..4 left little..index, 5..8 right
// index..little, 0 none.
int code(const HintSpot& s) {
    const int f = int(s.finger);  // 1 thumb .. 5 little
    // The left hand counts down and the right hand up, so codes rise from left to right across the
    // keyboard: left little 6 - 5 = 1, left index 6 - 2 = 4, right index 2 + 3 = 5, right little 5
    // + 3 = 8. A thumb, or no hand, falls through to 0.
    if (s.hand == Hand::Left && f >= 2) return 6 - f;
    if (s.hand == Hand::Right && f >= 2) return f + 3;
    return 0;
}

}  // namespace

// Qt Test runs each private slot as a test; a slot ending in _data is run first to supply the rows
// for its namesake.
class TestHints : public QObject {
    Q_OBJECT
private slots:
    void spot_data();
    void spot();
    void rowsRunLeftToRight_data();
    void rowsRunLeftToRight();
    void everyDrillKeyHasAHint();
    void wholeTable();
};

void TestHints::spot_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<InputMode>("mode");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("finger");
    const auto R = InputMode::Alphanumeric;
    const auto K = InputMode::Kana;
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
    // One text, two keys: a backslash is the right end of the number row in Alphanumeric mode and
    // the right end of the bottom row in Kana mode, so the lookup cannot ignore the mode.
    QTest::addRow("yen key in Roma") << "\\" << R << 26 << 376 << 8;
    QTest::addRow("ro key in Kana") << "\\" << K << 107 << 350 << 8;
    // From here on the text names no single key of the picture, and the expected answer is the
    // blank spot with code 0, not a nearby key.
    QTest::addRow("empty") << "" << R << 0 << 0 << 0;
    QTest::addRow("kana itself") << "あ" << K << 0 << 0 << 0;
    QTest::addRow("two keys") << "AB" << R << 0 << 0 << 0;
    QTest::addRow("space") << " " << R << 0 << 0 << 0;
    QTest::addRow("full-width A") << "Ａ" << R << 0 << 0 << 0;
    // Unicode case folding would match these to S and K.
    QTest::addRow("long s") << "ſ" << R << 0 << 0 << 0;
    QTest::addRow("kelvin sign") << "\u212A" << R << 0 << 0 << 0;
}

void TestHints::spot() {
    QFETCH(QString, key);
    QFETCH(InputMode, mode);
    QFETCH(int, top);
    QFETCH(int, left);
    QFETCH(int, finger);
    const HintSpot s = hintSpotFor(key, mode);
    QCOMPARE(s.top, top);
    QCOMPARE(s.left, left);
    QCOMPARE(code(s), finger);
}

void TestHints::rowsRunLeftToRight_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<InputMode>("mode");
    QTest::addColumn<int>("top");
    QTest::addRow("number row") << "1234567890-^\\" << InputMode::Alphanumeric << 26;
    QTest::addRow("upper row") << "QWERTYUIOP@[" << InputMode::Alphanumeric << 53;
    QTest::addRow("home row") << "ASDFGHJKL;:]" << InputMode::Kana << 80;
    QTest::addRow("bottom row") << "ZXCVBNM,./\\" << InputMode::Kana << 107;
}

// Keys of a row share the top and sit about one key width apart, left to right;
// fingers never move leftwards along a row.
void TestHints::rowsRunLeftToRight() {
    QFETCH(QString, keys);
    QFETCH(InputMode, mode);
    QFETCH(int, top);
    HintSpot previous;
    for (QChar c : keys) {
        const HintSpot s = hintSpotFor(QString(c), mode);
        QCOMPARE(s.top, top);
        QVERIFY2(code(s) >= 1 && code(s) <= 8, qPrintable(QString(c)));
        // The first key has no neighbour: previous still holds its default, whose code 0 skips the
        // step check.
        if (code(previous) != 0) {
            const int step = s.left - previous.left;
            // The gaps differ by a few pixels: 1 to 2 is 56 - 27 = 29, but 0 to - is 317 - 290 =
            // 27.
            QVERIFY2(step >= 27 && step <= 31, qPrintable(QString(c) + " step " + QString::number(step)));
            // Equal codes are allowed because one finger can serve several columns, as the left
            // index does for 4 and 5.
            QVERIFY(code(s) >= code(previous));
        }
        previous = s;
    }
}

// Starts from the drill tables instead of the picture, so a drill key that lacks a hint fails
// here.
void TestHints::everyDrillKeyHasAHint() {
    for (const QString& key : AbcKeyTable())
        QVERIFY2(code(hintSpotFor(key, InputMode::Alphanumeric)) != 0, qPrintable(key));
    // Tries the 16-bit characters one by one and skips those without a kana key. The bound must
    // stay strict: a char16_t wraps from 0xFFFF to 0, so <= would loop forever.
    for (char16_t u = 1; u < 0xFFFF; ++u) {
        const QChar key = kanaKeyFor(QChar(u));
        if (!key.isNull())
            QVERIFY2(code(hintSpotFor(QString(key), InputMode::Kana)) != 0, qPrintable(QString(QChar(u))));
    }
}

QTEST_GUILESS_MAIN(TestHints)
#include "tst_core_hints.moc"

// The table as written for the keyboard picture, row by row: a slip of one pixel or one
// finger anywhere shows here.
void TestHints::wholeTable() {
    enum Modes { R, K, Both };
    struct Row {
        const char* key;
        Modes modes;
        int top, left, finger;
    };
    static constexpr Row rows[] = {
        {"1", Both, 26, 27, 1},   {"2", Both, 26, 56, 2},   {"3", Both, 26, 86, 3},
        {"4", Both, 26, 115, 4},  {"5", Both, 26, 144, 4},  {"6", Both, 26, 174, 5},
        {"7", Both, 26, 202, 5},  {"8", Both, 26, 231, 6},  {"9", Both, 26, 260, 7},
        {"0", Both, 26, 290, 8},  {"-", Both, 26, 317, 8},  {"^", Both, 26, 346, 8},
        {"\\", R, 26, 376, 8},    {"Q", Both, 53, 41, 1},   {"W", Both, 53, 70, 2},
        {"E", Both, 53, 100, 3},  {"R", Both, 53, 129, 4},  {"T", Both, 53, 157, 4},
        {"Y", Both, 53, 186, 5},  {"U", Both, 53, 215, 5},  {"I", Both, 53, 244, 6},
        {"O", Both, 53, 274, 7},  {"P", Both, 53, 302, 8},  {"@", Both, 53, 332, 8},
        {"[", Both, 53, 360, 8},  {"A", Both, 80, 52, 1},   {"S", Both, 80, 80, 2},
        {"D", Both, 80, 109, 3},  {"F", Both, 80, 138, 4},  {"G", Both, 80, 167, 4},
        {"H", Both, 80, 196, 5},  {"J", Both, 80, 225, 5},  {"K", Both, 80, 255, 6},
        {"L", Both, 80, 283, 7},  {";", Both, 80, 312, 8},  {":", Both, 80, 342, 8},
        {"]", Both, 80, 370, 8},  {"Z", Both, 107, 60, 1},  {"X", Both, 107, 89, 2},
        {"C", Both, 107, 118, 3}, {"V", Both, 107, 148, 4}, {"B", Both, 107, 176, 4},
        {"N", Both, 107, 205, 5}, {"M", Both, 107, 234, 5}, {",", Both, 107, 263, 6},
        {".", Both, 107, 292, 7}, {"/", Both, 107, 320, 8}, {"\\", K, 107, 350, 8},
    };
    int checked = 0;
    for (const Row& row : rows) {
        for (InputMode mode : {InputMode::Alphanumeric, InputMode::Kana}) {
            // A row marked R is skipped in Kana mode and a row marked K in Alphanumeric mode.
            if (row.modes != Both && (row.modes == R) != (mode == InputMode::Alphanumeric)) continue;
            const QString key = QString::fromLatin1(row.key);
            // Letters are held in upper case in one mode and lower case in the other.
            for (const QString& asHeld : {key, key.toLower()}) {
                const HintSpot s = hintSpotFor(asHeld, mode);
                const QString where = asHeld + (mode == InputMode::Alphanumeric ? QStringLiteral(" Roma")
                                                                                : QStringLiteral(" Kana"));
                QVERIFY2(s.top == row.top && s.left == row.left && code(s) == row.finger, qPrintable(where));
            }
            // Counts once per key and mode, not per letter case.
            ++checked;
        }
    }
    // 46 keys in both modes and two backslash rows in one mode each: 46 * 2 + 2 = 94. A row added
    // or dropped changes this number.
    QCOMPARE(checked, 94);
}
