/*
 * Copies a Qt key event's low 16 key bits, first text character and repeat flag into a KeyStroke.
 */
#include "components/key_event.h"
#include <QKeyEvent>
// TODO
KeyStroke translateKeyEvent(const QKeyEvent& e) {
    KeyStroke k; k.vk = std::uint16_t(e.key() & 0xFFFF); if (!e.text().isEmpty()) k.ch = e.text().at(0);
    k.autoRepeat = e.isAutoRepeat(); return k;
}
std::uint16_t vkFromXKeycode(std::uint32_t) { return 0; }
