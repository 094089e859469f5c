#pragma once
// How the record spells a mode in its `mode` columns; the one place that does.
#include <QString>

#include "core/keyboard/input_mode.h"

namespace recordmodes {

inline QString modeName(TInputMode mode) {
    return mode == TInputMode::Kana ? QStringLiteral("Kana") : QStringLiteral("Roma");
}
inline TInputMode modeFrom(const QString& name) {
    return name == QLatin1String("Kana") ? TInputMode::Kana : TInputMode::Roma;
}

}  // namespace recordmodes
