/*
 * Checks how Qt key events become KeyStroke values holding a virtual key, a Shift/Ctrl/Alt set, a
 * character, an auto-repeat flag and a key of the JIS table. Two data-driven tests push rows
 * through translateKeyEvent, one with native codes in the event and one without, so that both ways
 * of finding the key are covered. Others check vkFromXKeycode directly, the modifier keys' own
 * events, and the table entry a stroke points to. The Shift side needs memory between events, so
 * its test feeds one KeyTranslator a sequence whose order matters.
 */
#include <QKeyEvent>
#include <QtTest>

#include "core/keyboard/jis_keyboard.h"
#include "ui/shell/key_event.h"

// Events as a real keyboard delivers them carry the X keycode as native scan code (and,
// on Windows, the virtual key); the rows give both so each platform reads its own.
class TestKeyEvent : public QObject {
    Q_OBJECT
private slots:
    // QtTest pairs a test with its rows by the _data suffix, so the two names must change
    // together.
    void nativeKeys_data();
    void nativeKeys();
    void syntheticKeys_data();
    void syntheticKeys();
    void modifierKeyCountsItselfOnlyWhilePressed();
    void xKeycodesOfTheJisMainBlock();
    void strokeNamesItsKeyFromTheTable();
    void shiftSideFollowsTheShiftKeys();
};

namespace {

// The 0 after winVk is the event's native modifier mask. Expected shift states therefore rest on
// the Qt modifiers and the key itself.
QKeyEvent nativeEvent(QEvent::Type type, int qtKey, Qt::KeyboardModifiers mods, quint32 xKeycode,
                      quint32 winVk, const QString& text, bool autoRepeat = false) {
    return QKeyEvent(type, qtKey, mods, xKeycode, winVk, 0, text, autoRepeat);
}

}  // namespace

// Each row lists its values in the order of the columns, and QtTest checks their types against
// them. That is why enum values are wrapped in int().
void TestKeyEvent::nativeKeys_data() {
    QTest::addColumn<int>("qtKey");
    QTest::addColumn<int>("mods");
    QTest::addColumn<int>("xKeycode");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("vk");
    QTest::addColumn<int>("shift");
    QTest::addColumn<int>("ch");

    const int S = Qt::ShiftModifier, C = Qt::ControlModifier;
    // Qt names the shifted sign; the key is still '7'.
    QTest::addRow("shift+7 is key 7")
        << int(Qt::Key_Apostrophe) << S << 16 << "'" << 55 << int(ssShift) << int('\'');
    // Keycode 16 is the seventh key of the digit row that starts at 10, hence '7', virtual key 55,
    // with or without Shift.
    QTest::addRow("7") << int(Qt::Key_7) << 0 << 16 << "7" << 55 << 0 << int('7');
    QTest::addRow("shift+z") << int(Qt::Key_Z) << S << 52 << "Z" << 90 << int(ssShift) << int('Z');
    QTest::addRow("z") << int(Qt::Key_Z) << 0 << 52 << "z" << 90 << 0 << int('z');
    QTest::addRow("yen key, backslash") << int(Qt::Key_Backslash) << 0 << 132 << "\\" << 0xDC << 0 << 0x5C;
    // The yen sign U+00A5 is folded to 0x5C, so this key yields the same character whichever of
    // the two texts the layout delivers.
    QTest::addRow("yen key, yen sign")
        << int(Qt::Key_yen) << 0 << 132 << QString(QChar(0xA5)) << 0xDC << 0 << 0x5C;
    QTest::addRow("shift+yen") << int(Qt::Key_Bar) << S << 132 << "|" << 0xDC << int(ssShift) << int('|');
    // Qt key and text equal those of the yen key's backslash row. The native code alone, 97
    // against 132, tells the two keys apart.
    QTest::addRow("ro key") << int(Qt::Key_Backslash) << 0 << 97 << "\\" << 0xE2 << 0 << 0x5C;
    QTest::addRow("shift+ro") << int(Qt::Key_Underscore) << S << 97 << "_" << 0xE2 << int(ssShift)
                              << int('_');
    QTest::addRow("space") << int(Qt::Key_Space) << 0 << 65 << " " << 32 << 0 << 32;
    QTest::addRow("shift+space") << int(Qt::Key_Space) << S << 65 << " " << 32 << int(ssShift) << 32;
    // Ctrl does not suppress the character: the control code U+001A in the text comes through as
    // ch.
    QTest::addRow("ctrl+z gives 0x1A")
        << int(Qt::Key_Z) << C << 52 << QString(QChar(0x1A)) << 90 << int(ssCtrl) << 0x1A;
    QTest::addRow("caret") << int(Qt::Key_AsciiCircum) << 0 << 21 << "^" << 0xDE << 0 << int('^');
    QTest::addRow("colon") << int(Qt::Key_Colon) << 0 << 48 << ":" << 0xBA << 0 << int(':');
    QTest::addRow("shift+semicolon") << int(Qt::Key_Plus) << S << 47 << "+" << 0xBB << int(ssShift)
                                     << int('+');
    QTest::addRow("return, no text char") << int(Qt::Key_Return) << 0 << 36 << "\r" << 13 << 0 << 13;
    QTest::addRow("f1, no text") << int(Qt::Key_F1) << 0 << 67 << "" << 0x70 << 0 << 0;
    // Control characters such as 0x1A and 13 are kept as ch, but 0x7F is dropped to 0.
    QTest::addRow("delete, DEL is no character")
        << int(Qt::Key_Delete) << 0 << 119 << QString(QChar(0x7F)) << 0x2E << 0 << 0;
    // A code not in the table falls back to the Qt key.
    QTest::addRow("unknown keycode") << int(Qt::Key_A) << 0 << 250 << "a" << 65 << 0 << int('a');
}

void TestKeyEvent::nativeKeys() {
    QFETCH(int, qtKey);
    QFETCH(int, mods);
    QFETCH(int, xKeycode);
    QFETCH(QString, text);
    QFETCH(int, vk);
    QFETCH(int, shift);
    QFETCH(int, ch);

    // No row here is a modifier key, so press and release must give the same stroke.
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        const QKeyEvent e =
            nativeEvent(type, qtKey, Qt::KeyboardModifiers(mods), quint32(xKeycode), quint32(vk), text);
        const KeyStroke k = translateKeyEvent(e);
        QCOMPARE(int(k.vk), vk);
        QCOMPARE(int(k.shift), shift);
        QCOMPARE(int(k.ch.unicode()), ch);
        QCOMPARE(k.autoRepeat, false);
    }
    const QKeyEvent repeated = nativeEvent(QEvent::KeyPress, qtKey, Qt::KeyboardModifiers(mods),
                                           quint32(xKeycode), quint32(vk), text, true);
    QVERIFY(translateKeyEvent(repeated).autoRepeat);
}

void TestKeyEvent::syntheticKeys_data() {
    QTest::addColumn<int>("qtKey");
    QTest::addColumn<int>("mods");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("vk");
    QTest::addColumn<int>("shift");
    QTest::addColumn<int>("ch");

    // The keypad modifier selects a different virtual key but has no bit of its own in the
    // expected shift set.
    const int S = Qt::ShiftModifier, C = Qt::ControlModifier, A = Qt::AltModifier, K = Qt::KeypadModifier;
    QTest::addRow("a") << int(Qt::Key_A) << 0 << "a" << 65 << 0 << int('a');
    QTest::addRow("shift+z") << int(Qt::Key_Z) << S << "Z" << 90 << int(ssShift) << int('Z');
    QTest::addRow("0") << int(Qt::Key_0) << 0 << "0" << 48 << 0 << int('0');
    // With no scan code, the shifted sign itself has to lead back to its digit key on the JIS
    // layout: apostrophe to '7' (55), and exclamation mark to '1' (49) in the next row.
    QTest::addRow("shift+7 as apostrophe")
        << int(Qt::Key_Apostrophe) << S << "'" << 55 << int(ssShift) << int('\'');
    QTest::addRow("shift+1 as exclam") << int(Qt::Key_Exclam) << S << "!" << 49 << int(ssShift) << int('!');
    // The character comes from the text alone. With empty text ch stays 0, even though the virtual
    // key 32 is also the code of a space.
    QTest::addRow("space, no text") << int(Qt::Key_Space) << 0 << "" << 32 << 0 << 0;
    QTest::addRow("ctrl+alt+shift+x")
        << int(Qt::Key_X) << (S | C | A) << "" << 88 << int(ssShift | ssAlt | ssCtrl) << 0;
    QTest::addRow("backspace") << int(Qt::Key_Backspace) << 0 << "\b" << 8 << 0 << 8;
    QTest::addRow("tab") << int(Qt::Key_Tab) << 0 << "\t" << 9 << 0 << 9;
    QTest::addRow("escape") << int(Qt::Key_Escape) << 0 << "" << 27 << 0 << 0;
    QTest::addRow("enter") << int(Qt::Key_Enter) << 0 << "" << 13 << 0 << 0;
    QTest::addRow("f12") << int(Qt::Key_F12) << 0 << "" << 123 << 0 << 0;
    QTest::addRow("minus") << int(Qt::Key_Minus) << 0 << "-" << 0xBD << 0 << int('-');
    // Same Qt key and text as the row above, but the keypad modifier turns 0xBD into 109. Likewise
    // keypad 3 gives 99, which is 96 + 3, and not '3' (51).
    QTest::addRow("keypad minus") << int(Qt::Key_Minus) << K << "-" << 109 << 0 << int('-');
    QTest::addRow("keypad 3") << int(Qt::Key_3) << K << "3" << 99 << 0 << int('3');
    QTest::addRow("at") << int(Qt::Key_At) << 0 << "@" << 0xC0 << 0 << int('@');
    QTest::addRow("bracket left") << int(Qt::Key_BracketLeft) << 0 << "[" << 0xDB << 0 << int('[');
    QTest::addRow("bracket right") << int(Qt::Key_BracketRight) << 0 << "]" << 0xDD << 0 << int(']');
    QTest::addRow("semicolon") << int(Qt::Key_Semicolon) << 0 << ";" << 0xBB << 0 << int(';');
    QTest::addRow("comma") << int(Qt::Key_Comma) << 0 << "," << 0xBC << 0 << int(',');
    QTest::addRow("period") << int(Qt::Key_Period) << 0 << "." << 0xBE << 0 << int('.');
    QTest::addRow("shift+slash") << int(Qt::Key_Question) << S << "?" << 0xBF << int(ssShift) << int('?');
    QTest::addRow("yen sign text") << int(Qt::Key_yen) << 0 << QString(QChar(0xA5)) << 0xDC << 0 << 0x5C;
    // Text without a known Qt key still delivers its character, with virtual key 0.
    QTest::addRow("kana text") << int(Qt::Key_unknown) << 0 << QString(QChar(0x30C1)) << 0 << 0 << 0x30C1;
}

void TestKeyEvent::syntheticKeys() {
    QFETCH(int, qtKey);
    QFETCH(int, mods);
    QFETCH(QString, text);
    QFETCH(int, vk);
    QFETCH(int, shift);
    QFETCH(int, ch);

    const QKeyEvent e(QEvent::KeyPress, qtKey, Qt::KeyboardModifiers(mods), text);
    // Guards the premise of these rows: this constructor leaves the scan code at 0, so the key has
    // to be found from the Qt key.
    QCOMPARE(e.nativeScanCode(), 0u);
    const KeyStroke k = translateKeyEvent(e);
    QCOMPARE(int(k.vk), vk);
    QCOMPARE(int(k.shift), shift);
    QCOMPARE(int(k.ch.unicode()), ch);
}

// Windows reports Shift held on the Shift key's own key-down and no longer on its key-up,
// whatever the modifier flags of the event say.
void TestKeyEvent::modifierKeyCountsItselfOnlyWhilePressed() {
    struct Case {
        int qtKey;
        quint32 xKeycode;
        int vk;
        Qt::KeyboardModifier mod;
        ShiftState bit;
    };
    // Each modifier appears with its left and right keycode. Both sides must give the same virtual
    // key, 16, 17 or 18.
    const Case cases[] = {
        {Qt::Key_Shift, 50, 16, Qt::ShiftModifier, ssShift},
        {Qt::Key_Shift, 62, 16, Qt::ShiftModifier, ssShift},
        {Qt::Key_Control, 37, 17, Qt::ControlModifier, ssCtrl},
        {Qt::Key_Control, 105, 17, Qt::ControlModifier, ssCtrl},
        {Qt::Key_Alt, 64, 18, Qt::AltModifier, ssAlt},
        {Qt::Key_Alt, 108, 18, Qt::AltModifier, ssAlt},
    };
    for (const Case& c : cases) {
        const QByteArray what = QByteArray::number(c.xKeycode);
        for (bool native : {true, false}) {
            // Zero codes repeat the case as a synthetic event, where the Qt key alone identifies
            // the modifier.
            const quint32 code = native ? c.xKeycode : 0;
            const quint32 winVk = native ? quint32(c.vk) : 0;
            // The event's flags may or may not already include the key's own modifier. Pressing
            // must set the bit even when the flag is absent, and releasing must clear it even when
            // the flag is present.
            for (Qt::KeyboardModifiers before : {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(c.mod)}) {
                const KeyStroke down =
                    translateKeyEvent(nativeEvent(QEvent::KeyPress, c.qtKey, before, code, winVk, {}));
                QVERIFY2(down.vk == c.vk, what);
                QVERIFY2(down.shift == c.bit, what);
                const KeyStroke up =
                    translateKeyEvent(nativeEvent(QEvent::KeyRelease, c.qtKey, before, code, winVk, {}));
                QVERIFY2(up.vk == c.vk, what);
                QVERIFY2(up.shift == 0, what);
            }
        }
    }
    // Another modifier held stays in the set.
    const KeyStroke shiftWithCtrl =
        translateKeyEvent(nativeEvent(QEvent::KeyPress, Qt::Key_Shift, Qt::ControlModifier, 50, 16, {}));
    // The key's own bit is added to the flags and does not replace them.
    QCOMPARE(int(shiftWithCtrl.shift), int(ssShift | ssCtrl));
}

void TestKeyEvent::xKeycodesOfTheJisMainBlock() {
    struct Row {
        quint32 first;
        const char* keys;
    };
    // Rows of the main block, left to right, X keycodes from `first` on.
    const Row rows[] = {{10, "1234567890"}, {24, "QWERTYUIOP"}, {38, "ASDFGHJKL"}, {52, "ZXCVBNM"}};
    for (const Row& r : rows) {
        // Virtual keys of digits and capital letters equal their character codes. For example, i =
        // 2 in the second row gives keycode 26, which must map to 'E' (69). The loop ends at the
        // string's terminating zero.
        for (int i = 0; r.keys[i]; ++i)
            QCOMPARE(int(vkFromXKeycode(r.first + quint32(i))), int(r.keys[i]));
    }
    // Pairs are keycode first, virtual key second: {22, 8} is Backspace, while keycode 8 itself
    // maps to nothing. The last row holds codes that have no key, including 100000, which must
    // yield 0 and not read past a table.
    const std::pair<quint32, int> named[] = {
        {20, 0xBD}, {21, 0xDE}, {132, 0xDC}, {34, 0xC0},  {35, 0xDB},  {47, 0xBB},  {48, 0xBA}, {51, 0xDD},
        {59, 0xBC}, {60, 0xBE}, {61, 0xBF},  {97, 0xE2},  {65, 32},    {50, 16},    {62, 16},   {37, 17},
        {105, 17},  {64, 18},   {108, 18},   {36, 13},    {22, 8},     {23, 9},     {9, 27},    {67, 0x70},
        {76, 0x79}, {95, 0x7A}, {96, 0x7B},  {100, 0x1C}, {102, 0x1D}, {101, 0xF2}, {49, 0xF3}, {66, 0x14},
        {0, 0},     {8, 0},     {255, 0},    {100000, 0},
    };
    for (const auto& [code, vk] : named)
        QVERIFY2(int(vkFromXKeycode(code)) == vk, qPrintable(QString::number(code)));
}

void TestKeyEvent::strokeNamesItsKeyFromTheTable() {
    // Passes 0 as the Windows virtual key, so the entry must be found from the keycode or, when
    // that is 0 too, from the Qt key.
    const auto keyOf = [](quint32 xKeycode, int qtKey, const QString& text) {
        return translateKeyEvent(nativeEvent(QEvent::KeyPress, qtKey, {}, xKeycode, 0, text)).key;
    };
    // Entries are compared by address, so the stroke must point to the very entry the lookup
    // returns, not to an equal copy.
    QCOMPARE(keyOf(132, Qt::Key_Backslash, QStringLiteral("\\")), jisKeyWithVk(Vk::Yen));
    QCOMPARE(keyOf(97, Qt::Key_Backslash, QStringLiteral("\\")), jisKeyWithVk(Vk::Ro));
    // The ISO key between Shift and Z is taken for ろ, as its code says.
    QCOMPARE(keyOf(94, Qt::Key_Backslash, QStringLiteral("\\")), jisKeyWithVk(Vk::Ro));
    // Both Shift keys share virtual key 16, so the right one has to be looked up by name.
    QCOMPARE(keyOf(62, Qt::Key_Shift, {}), jisKeyNamed(u"ShiftR"));
    QCOMPARE(keyOf(0, Qt::Key_Z, QStringLiteral("z")), jisKeyWithVk('Z'));
    // A key outside the table leaves the pointer null, so users of KeyStroke::key must check it.
    QCOMPARE(keyOf(0, Qt::Key_F13, {}), nullptr);
}

void TestKeyEvent::shiftSideFollowsTheShiftKeys() {
    // One translator serves the whole test, and each expectation depends on the events before it.
    // Inserting or reordering steps changes the later results.
    KeyTranslator keys;
    const Qt::KeyboardModifiers S = Qt::ShiftModifier;
    const auto press = [&](quint32 code, int qtKey, Qt::KeyboardModifiers mods, const QString& text = {}) {
        return keys.translate(nativeEvent(QEvent::KeyPress, qtKey, mods, code, 0, text)).shiftSide;
    };
    const auto release = [&](quint32 code, int qtKey, Qt::KeyboardModifiers mods) {
        return keys.translate(nativeEvent(QEvent::KeyRelease, qtKey, mods, code, 0, {})).shiftSide;
    };
    QCOMPARE(press(52, Qt::Key_Z, {}, QStringLiteral("z")), ShiftSide::None);
    QCOMPARE(press(50, Qt::Key_Shift, {}), ShiftSide::Left);
    QCOMPARE(press(52, Qt::Key_Z, S, QStringLiteral("Z")), ShiftSide::Left);
    QCOMPARE(press(62, Qt::Key_Shift, S), ShiftSide::Both);
    // A Shift key's own release reports Shift let go, as its press reports it held.
    QCOMPARE(release(50, Qt::Key_Shift, S), ShiftSide::None);
    // The left release reported None for its own stroke, yet the right Shift is still remembered
    // as held and shows again at the next key.
    QCOMPARE(press(52, Qt::Key_Z, S, QStringLiteral("Z")), ShiftSide::Right);
    QCOMPARE(release(62, Qt::Key_Shift, S), ShiftSide::None);
    // Shift held from before the window saw it: held, on an unknown side.
    QCOMPARE(press(52, Qt::Key_Z, S, QStringLiteral("Z")), ShiftSide::Unknown);
    // A Shift let go unseen is forgotten at the next key without Shift.
    QCOMPARE(press(62, Qt::Key_Shift, {}), ShiftSide::Right);
    // The event carries no Shift flag, which overrides the remembered right Shift and clears it.
    // The next line proves the clearing: Shift is flagged again, but the side is Unknown and not
    // Right.
    QCOMPARE(press(52, Qt::Key_Z, {}, QStringLiteral("z")), ShiftSide::None);
    QCOMPARE(press(52, Qt::Key_Z, S, QStringLiteral("Z")), ShiftSide::Unknown);
}

QTEST_MAIN(TestKeyEvent)
#include "tst_keyevent.moc"
