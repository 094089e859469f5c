#pragma once
#include <QChar>
#include <QString>

#include "core/keyboard/key_stroke.h"

// The system's layout against a JIS keyboard, on keys whose character every JIS layout
// agrees on: unshifted, and letters either way.
namespace LayoutCheck {
// The stroke's key made another character than a JIS layout makes of it.
bool differs(const KeyStroke& stroke);
// What the key types on a JIS layout, for judging by position; the stroke's own
// character where the table has nothing to say.
QChar byPosition(const KeyStroke& stroke);
// Told once, when a key first differs.
QString notice();
}  // namespace LayoutCheck
