#pragma once
#include <QString>
#include <cstdint>

// Modifier and mouse-button set of an event, one bit each, bit 0 first.
using TShiftState = std::uint8_t;
enum : TShiftState {
    ssShift = 1 << 0, ssAlt = 1 << 1, ssCtrl = 1 << 2, ssLeft = 1 << 3,
    ssRight = 1 << 4, ssMiddle = 1 << 5, ssDouble = 1 << 6, ssUnknown = 1 << 7,
};

// Virtual-key codes in the Windows numbering that the key names use.
namespace Vk {
constexpr std::uint16_t Back = 8, Tab = 9, Return = 13, Shift = 16, Control = 17, Menu = 18,
                        Escape = 27, Space = 32;
}

QString VirtualKeyName(std::uint16_t key);
QString ShiftStateText(TShiftState state);
