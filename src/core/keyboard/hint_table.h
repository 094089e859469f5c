#pragma once
#include <QString>
#include "core/keyboard/input_mode.h"

// Finger codes: 1..4 left little..index, 5..8 right index..little, 0 none.
struct HintSpot {
    int top = 0;   // offset of the ring from the keyboard picture's top-left corner
    int left = 0;
    int finger = 0;
};

// Case-insensitive; "\\" is the yen-key row in Roma and the ro-key row in Kana.
// An unknown key gives {0, 0, 0}.
HintSpot hintSpotFor(const QString& targetKey, TInputMode mode);
