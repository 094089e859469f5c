#pragma once
#include <QChar>
#include <QString>

#include "core/keyboard/input_mode.h"
#include "core/keyboard/jis_keyboard.h"

// A hint: the ring laid over a key and the finger that strikes it, from the key table.
struct HintSpot {
    int top = 0;  // offset of the ring from the keyboard picture's top-left corner
    int left = 0;
    Hand hand = Hand::None;
    Finger finger = Finger::None;
    bool operator==(const HintSpot&) const = default;
};

// Case-insensitive; "\\" is the yen-key row in Roma and the ro-key row in Kana.
// An unknown key gives an empty spot.
HintSpot hintSpotFor(const QString& targetKey, InputMode mode);

// The Shift held with that key: the one on the other side, under the other hand's little
// finger. Empty for an unknown key.
HintSpot shiftHintFor(const QString& targetKey, InputMode mode);

// A kana of the kana layout: the key that types it and, when it needs Shift, the Shift
// to hold with it (else empty).
struct KanaHint {
    HintSpot key;
    HintSpot shift;
};
KanaHint kanaHintFor(QChar kana);

// The key that types c with the alphanumeric legends (a letter in either case, a sign)
// and, when c needs Shift there (' is Shift+7), the Shift to hold with it.
KanaHint alphanumericHintFor(QChar c);
