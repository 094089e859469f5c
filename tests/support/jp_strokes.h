#pragma once
// Strokes as X delivers them under the jp layout, for tests that take a judge or the
// runner alone: the key of the keyboard table, its code, the Shift held and on which
// side, and the character the layout typed. Hint spots as text, to compare with literals.
#include <QString>
#include <QStringView>
#include <QtTest>

#include "core/keyboard/hint_table.h"
#include "core/keyboard/jis_keyboard.h"
#include "core/keyboard/key_stroke.h"

Q_DECLARE_METATYPE(KeyStroke)

namespace jpstrokes {

inline KeyStroke onKey(const JisKey* key, QChar ch, ShiftSide shift, ShiftState more) {
    KeyStroke k;
    k.key = key;
    k.vk = key ? key->vk : 0;
    k.ch = ch;
    k.shiftSide = shift;
    k.shift = ShiftState((shift == ShiftSide::None ? 0 : ssShift) | more);
    return k;
}

// The key the table names `name` ("A", "7", "¥", "\\" the ro key, "F1", "Space").
inline KeyStroke press(QStringView name, char16_t ch, ShiftSide shift = ShiftSide::None,
                       ShiftState more = 0) {
    return onKey(jisKeyNamed(name), ch ? QChar(ch) : QChar(), shift, more);
}

// By X keycode (evdev + 8), as the platform names a key: the yen key is 132, the ro key 97.
inline KeyStroke pressX(std::uint32_t keycode, char16_t ch, ShiftSide shift = ShiftSide::None) {
    return onKey(jisKeyWithXKeycode(keycode), QChar(ch), shift, 0);
}

// A key the table does not hold (the keypad), known by its code and character only.
inline KeyStroke offTable(std::uint16_t vk, char16_t ch) {
    KeyStroke k;
    k.vk = vk;
    k.ch = QChar(ch);
    return k;
}

// The same key coming up: no character.
inline KeyStroke released(KeyStroke k) {
    k.ch = QChar();
    return k;
}

// "top left hand finger", or "none" for an empty spot.
inline QString spotText(const HintSpot& s) {
    if (s.hand == Hand::None && s.finger == Finger::None && s.top == 0 && s.left == 0)
        return QStringLiteral("none");
    static const char* const hands[] = {"nohand", "left", "right"};
    static const char* const fingers[] = {"nofinger", "thumb", "index", "middle", "ring", "little"};
    return QStringLiteral("%1 %2 %3 %4")
        .arg(s.top)
        .arg(s.left)
        .arg(QLatin1String(hands[int(s.hand)]))
        .arg(QLatin1String(fingers[int(s.finger)]));
}

}  // namespace jpstrokes
