#pragma once
#include <cstdint>

// Modifier and mouse-button set of an event, one bit each, bit 0 first.
using ShiftState = std::uint8_t;
enum : ShiftState {
    ssShift = 1 << 0,
    ssAlt = 1 << 1,
    ssCtrl = 1 << 2,
    ssLeft = 1 << 3,
    ssRight = 1 << 4,
    ssMiddle = 1 << 5,
    ssDouble = 1 << 6,
    ssUnknown = 1 << 7,
};

// Virtual-key codes in the Windows numbering, as the keyboard table and the strokes carry them.
namespace Vk {
constexpr std::uint16_t Back = 8, Tab = 9, Return = 13, Shift = 16, Control = 17, Menu = 18, Escape = 27,
                        Space = 32;
constexpr std::uint16_t Pause = 0x13, Capital = 0x14, Kana = 0x15, Convert = 0x1C, NonConvert = 0x1D,
                        Prior = 0x21, Next = 0x22, End = 0x23, Home = 0x24, Left = 0x25, Up = 0x26,
                        Right = 0x27, Down = 0x28, Snapshot = 0x2C, Insert = 0x2D, Delete = 0x2E, LWin = 0x5B,
                        RWin = 0x5C, Apps = 0x5D, NumPad0 = 0x60, Multiply = 0x6A, Add = 0x6B,
                        Subtract = 0x6D, Decimal = 0x6E, Divide = 0x6F, F1 = 0x70, F13 = 0x7C, NumLock = 0x90,
                        Scroll = 0x91,
                        // The JIS main block, named by the sign each key carries there.
    Colon = 0xBA,      // VK_OEM_1
    Semicolon = 0xBB,  // VK_OEM_PLUS
    Comma = 0xBC,      // VK_OEM_COMMA
    Minus = 0xBD,      // VK_OEM_MINUS
    Period = 0xBE,     // VK_OEM_PERIOD
    Slash = 0xBF,      // VK_OEM_2
    At = 0xC0,         // VK_OEM_3
    BracketL = 0xDB,   // VK_OEM_4
    Yen = 0xDC,        // VK_OEM_5
    BracketR = 0xDD,   // VK_OEM_6
    Caret = 0xDE,      // VK_OEM_7
    Ro = 0xE2,         // VK_OEM_102
    KatakanaHiragana = 0xF2, ZenkakuHankaku = 0xF3;
}  // namespace Vk
