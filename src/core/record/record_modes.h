#pragma once
// How the record spells a mode in its `mode` columns; the one place that does.
#include <QString>

#include "core/keyboard/input_mode.h"

namespace recordmodes {

inline QString modeName(InputMode mode) {
    switch (mode) {
        case InputMode::Kana: return QStringLiteral("Kana");
        case InputMode::Romaji: return QStringLiteral("Romaji");
        case InputMode::Alphanumeric: break;
    }
    return QStringLiteral("Roma");
}
inline InputMode modeFrom(const QString& name) {
    if (name == QLatin1String("Kana")) return InputMode::Kana;
    if (name == QLatin1String("Romaji")) return InputMode::Romaji;
    return InputMode::Alphanumeric;
}

}  // namespace recordmodes
