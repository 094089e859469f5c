/*
 * Pins down how 16-bit key codes turn into key names and how shift-state bits turn into text. Two
 * of the tests are table-driven: QtTest runs the slot ending in _data first, then calls its
 * partner once per row, which fetches the columns by name. The sweep over all codes backs up the
 * sampled rows, so a change to the names has to agree with both.
 */
#include <QtTest>

#include "core/keyboard/vkeys.h"

class TestVkeys : public QObject {
    Q_OBJECT
private slots:
    void keyName_data();
    void keyName();
    void everyCodeHasOneAnswer();
    void shiftState_data();
    void shiftState();
};

void TestVkeys::keyName_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("name");
    QTest::addRow("space") << 32 << "vk_Space";
    QTest::addRow("shift") << 16 << "vk_Shift";
    QTest::addRow("add keeps its odd name") << 107 << "vk_vkAdd";
    QTest::addRow("scroll, last named") << 145 << "vk_Scroll";
    QTest::addRow("lbutton, first named") << 1 << "vk_LButton";
    QTest::addRow("back") << 8 << "vk_Back";
    QTest::addRow("return") << 13 << "vk_Return";
    QTest::addRow("menu") << 18 << "vk_Menu";
    QTest::addRow("help") << 47 << "vk_Help";
    QTest::addRow("numpad0") << 96 << "vk_NumPad0";
    QTest::addRow("f1") << 112 << "vk_F1";
    QTest::addRow("f24") << 135 << "vk_F24";
    QTest::addRow("numlock") << 144 << "vk_NumLock";
    QTest::addRow("A") << 65 << "A";
    QTest::addRow("Z") << 90 << "Z";
    QTest::addRow("0") << 48 << "0";
    QTest::addRow("7") << 55 << "7";
    QTest::addRow("unnamed 5") << 5 << QString(QChar(5));
    // A one-character string holding NUL, not an empty string; the sweep below wants size 1 for
    // code 0 too.
    QTest::addRow("unnamed 0") << 0 << QString(QChar(0));
    QTest::addRow("gap 136") << 136 << QString(QChar(136));
    QTest::addRow("gap 143") << 143 << QString(QChar(143));
    QTest::addRow("146 above the table") << 146 << QString(QChar(146));
    QTest::addRow("oem minus") << 0xBD << QString(QChar(0xBD));
    // Only the low byte counts for codes without a name.
    QTest::addRow("0x141 is A") << 0x141 << "A";
    // Names go by the whole code: 0x120 is 288, not 32, so it gets its low byte 0x20 as a
    // character.
    QTest::addRow("0x120 is space char, not vk_Space") << 0x120 << " ";
    QTest::addRow("0xFFFF") << 0xFFFF << QString(QChar(0xFF));
}

void TestVkeys::keyName() {
    QFETCH(int, code);
    QFETCH(QString, name);
    QCOMPARE(VirtualKeyName(std::uint16_t(code)), name);
}

// Exactly 72 codes have a "vk_" name; all others are one character.
void TestVkeys::everyCodeHasOneAnswer() {
    int named = 0;
    // An int, because a 16-bit counter would wrap from 0xFFFF to 0 and never end the loop.
    for (int code = 0; code <= 0xFFFF; ++code) {
        const QString n = VirtualKeyName(std::uint16_t(code));
        if (n.startsWith(QLatin1String("vk_"))) {
            ++named;
            QVERIFY2(code <= 145, qPrintable(n));
        } else {
            QCOMPARE(n.size(), 1);
            QCOMPARE(int(n.at(0).unicode()), code & 0xFF);
        }
    }
    // A name that got lost would pass the loop as a plain character; this count catches it.
    QCOMPARE(named, 72);
}

void TestVkeys::shiftState_data() {
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("text");
    QTest::addRow("empty") << 0 << "";
    QTest::addRow("shift") << int(ssShift) << " ssShift";
    QTest::addRow("ctrl") << int(ssCtrl) << " ssCtrl";
    // Each name brings its own leading space, and the order follows the bits, not the operands.
    QTest::addRow("shift+ctrl in bit order") << int(ssCtrl | ssShift) << " ssShift ssCtrl";
    QTest::addRow("alt+double") << int(ssAlt | ssDouble) << " ssAlt ssDouble";
    QTest::addRow("all eight") << 0xFF << " ssShift ssAlt ssCtrl ssLeft ssRight ssMiddle ssDouble ssUnknown";
}

void TestVkeys::shiftState() {
    QFETCH(int, state);
    QFETCH(QString, text);
    QCOMPARE(ShiftStateText(ShiftState(state)), text);
}

QTEST_APPLESS_MAIN(TestVkeys)
#include "tst_core_vkeys.moc"
