#pragma once
#include <QIcon>
#include <QList>
#include <QPixmap>
#include <QRect>
#include <QString>

// Every picture of the program, painted at run time. Transparent parts are alpha 0.
// Each picture is painted on first request for a device pixel ratio and cached; its size
// in logical pixels is the same at every ratio. Call from the GUI thread.
namespace Pictures {
QPixmap keyboardAbc(qreal dpr = 1.0);         // 436 x 165, alphanumeric legends
QPixmap keyboardKana(qreal dpr = 1.0);        // 435 x 164, kana legends
QPixmap handLeft(qreal dpr = 1.0);            // 88 x 72, 左
QPixmap handRight(qreal dpr = 1.0);           // 88 x 72, 右
QPixmap finger(int finger, qreal dpr = 1.0);  // 1 thumb 14x23, 2..4 16x34, 5 16x30; solid red
QPixmap ring(qreal dpr = 1.0);                // 32 x 32 red ring
QIcon closeIcon();                            // red cross, grey when disabled
QIcon helpIcon();
QIcon restartIcon();  // blue arrow curving back
QIcon kirikaeIcon();  // two blue arrows forming a circle
QIcon programIcon();
QPixmap programIconPixmap(qreal dpr = 1.0);    // 32 x 32
QPixmap banner(qreal dpr = 1.0);               // 85 x 31 support-page banner
QList<QPixmap> trophyFrames(qreal dpr = 1.0);  // 12 frames of 31 x 48, a turning golden cup

// Where finger image n (1 thumb .. 5 little) lies inside its 88 x 72 hand picture.
// An empty rectangle for a finger outside 1..5.
QRect fingerRect(bool leftHand, int finger);

// Bounding rectangle of a key in both keyboard pictures; empty for an unknown name.
// Character keys are named by their unshifted character ("A", "1", "-", ";"), the
// yen key by "¥" and the ro key by "\\"; others by "Esc", "F1".."F12", "半角/全角",
// "BackSpace", "Tab", "Enter" (the L-shaped key's bounding box), "英数", "Shift",
// "ShiftR", "Ctrl", "CtrlR", "Win", "WinR", "Alt", "AltR", "無変換", "Space", "変換",
// "カタカナ/ひらがな", "Menu".
QRect keyRect(const QString& name);
}  // namespace Pictures
