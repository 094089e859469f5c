#pragma once
// How the record spells a mode in its `mode` columns: the mode table's record names.
#include <QString>

#include "core/keyboard/input_modes.h"

namespace recordmodes {

inline QString modeName(InputMode mode) { return modeInfo(mode).recordName; }
inline InputMode modeFrom(const QString& name) { return modeWithRecordName(name).mode; }

}  // namespace recordmodes
