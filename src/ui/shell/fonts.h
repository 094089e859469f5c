#pragma once
#include <QFont>

// The design's Japanese faces, falling back to the metric-compatible IPA fonts.
namespace Fonts {
void install();                                   // once per process; later calls do nothing
QFont gothic(int pixelSize, bool bold = false);   // "ＭＳ ゴシック"
QFont pGothic(int pixelSize, bool bold = false);  // "ＭＳ Ｐゴシック"
QFont pMincho(int pixelSize, bool bold = false);  // "ＭＳ Ｐ明朝"

// Loading fontconfig's configuration is a fifth of a start. warmUp() does it on a
// thread of its own while the application and the window are built; awaitWarmUp()
// waits for it before the first text is drawn, so Qt finds it done rather than
// doing it a second time. Both are safe to call more than once.
void warmUp();
void awaitWarmUp();
}  // namespace Fonts
