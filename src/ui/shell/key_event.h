#pragma once
#include <QChar>
#include <cstdint>
#include "core/keyboard/key_stroke.h"

class QKeyEvent;

KeyStroke translateKeyEvent(const QKeyEvent& event);
// X11/Wayland keycode (evdev + 8) to the Windows virtual-key code; 0 when unknown.
std::uint16_t vkFromXKeycode(std::uint32_t keycode);
