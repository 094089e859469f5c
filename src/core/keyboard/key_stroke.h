#pragma once
#include <QChar>
#include <cstdint>

#include "core/keyboard/vkeys.h"

// One key as the drill sees it, whatever the platform delivered.
struct KeyStroke {
    std::uint16_t vk = 0;  // virtual-key code, Windows numbering, same with or without Shift
    ShiftState shift = 0;  // ssShift / ssAlt / ssCtrl
    QChar ch;              // character produced, null when none
    bool autoRepeat = false;
};
