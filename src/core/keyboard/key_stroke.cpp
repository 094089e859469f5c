/*
 * Takes a stroke's character from its key's table row, ignoring the system's layout.
 */
#include "core/keyboard/key_stroke.h"

#include "core/keyboard/jis_keyboard.h"

QChar KeyStroke::typedIn(InputMode mode) const {
    if (!key) return {};
    const char16_t c = key->types(mode, shifted());
    return c ? QChar(c) : QChar();
}
