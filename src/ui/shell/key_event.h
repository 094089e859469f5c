#pragma once
#include <QChar>
#include <cstdint>
#include "core/keyboard/key_stroke.h"

class QKeyEvent;

// Qt's key events as strokes. Qt's modifiers do not say which Shift is down: the
// translator remembers the Shift keys' own events.
class KeyTranslator {
public:
    KeyStroke translate(const QKeyEvent& event);

private:
    bool leftShift_ = false;
    bool rightShift_ = false;
};

// One event alone: Shift's side is known only on a Shift key's own event.
KeyStroke translateKeyEvent(const QKeyEvent& event);
// X11/Wayland keycode (evdev + 8) to the Windows virtual-key code; 0 when unknown.
std::uint16_t vkFromXKeycode(std::uint32_t keycode);
