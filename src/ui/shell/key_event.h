#pragma once
#include <QChar>
#include <cstdint>
#include "core/keyboard/vkeys.h"

class QKeyEvent;

// What the key handlers work with, whatever the platform.
struct KeyStroke {
    std::uint16_t vk = 0;     // virtual-key code, Windows numbering, same with or without Shift
    TShiftState shift = 0;    // ssShift / ssAlt / ssCtrl
    QChar ch;                 // character produced, null when none
    bool autoRepeat = false;
};

KeyStroke translateKeyEvent(const QKeyEvent& event);
// X11/Wayland keycode (evdev + 8) to the Windows virtual-key code; 0 when unknown.
std::uint16_t vkFromXKeycode(std::uint32_t keycode);
