#pragma once
#include <QChar>
#include <cstdint>

#include "core/keyboard/input_mode.h"
#include "core/keyboard/vkeys.h"

struct JisKey;

// Which Shift keys are down with a stroke. Unknown: Shift is held, but the platform did
// not say which (a synthetic event, or Shift pressed before the window had the focus).
enum class ShiftSide : std::uint8_t { None, Left, Right, Both, Unknown };

// One key as the drill sees it, whatever the platform delivered.
struct KeyStroke {
    std::uint16_t vk = 0;  // virtual-key code, Windows numbering, same with or without Shift
    ShiftState shift = 0;  // ssShift / ssAlt / ssCtrl
    ShiftSide shiftSide = ShiftSide::None;
    // The physical key, from the one JIS table; null for a key the table does not hold
    // (F-keys, the keypad, a key no keyboard of ours has).
    const JisKey* key = nullptr;
    QChar ch;  // character the system's layout produced, null when none
    bool autoRepeat = false;

    bool shifted() const { return shift & ssShift; }
    // What the key types in `mode` on a JIS keyboard, with or without Shift as held;
    // null off the table, or where the key types nothing in that mode.
    QChar typedIn(InputMode mode) const;
};
