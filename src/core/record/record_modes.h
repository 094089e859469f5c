#pragma once
// How the record spells a mode in its `mode` columns; the one place that does.
#include <QString>

#include "core/keyboard/input_mode.h"

namespace recordmodes {

inline QString modeName(TInputMode mode) {
    switch (mode) {
        case TInputMode::Kana: return QStringLiteral("Kana");
        case TInputMode::Romaji: return QStringLiteral("Romaji");
        case TInputMode::Roma: break;
    }
    return QStringLiteral("Roma");
}
inline TInputMode modeFrom(const QString& name) {
    if (name == QLatin1String("Kana")) return TInputMode::Kana;
    if (name == QLatin1String("Romaji")) return TInputMode::Romaji;
    return TInputMode::Roma;
}

}  // namespace recordmodes
