/*
 * Turns key codes and shift states into text: 32 gives vk_Space, 65 gives A.
 */
#include "components/vkeys.h"
// TODO
QString VirtualKeyName(std::uint16_t key) { return key == 32 ? QStringLiteral("vk_Space") : QString(QChar(key & 0xFF)); }
QString ShiftStateText(TShiftState s) { return (s & ssShift) ? QStringLiteral(" ssShift") : QString(); }
