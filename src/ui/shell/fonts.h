#pragma once
#include <QFont>

// The design's Japanese faces, falling back to the metric-compatible IPA fonts.
namespace Fonts {
void install();                                   // once per process; later calls do nothing
QFont gothic(int pixelSize, bool bold = false);   // "ＭＳ ゴシック"
QFont pGothic(int pixelSize, bool bold = false);  // "ＭＳ Ｐゴシック"
QFont pMincho(int pixelSize, bool bold = false);  // "ＭＳ Ｐ明朝"
}  // namespace Fonts
