#pragma once
#include <QIcon>
#include <QList>
#include <QPixmap>

// Every picture of the program, painted at run time. Transparent parts are alpha 0.
namespace Pictures {
QPixmap keyboardAbc();         // 436 x 165, alphanumeric legends
QPixmap keyboardKana();        // 435 x 164, kana legends
QPixmap handLeft();            // 88 x 72, 左
QPixmap handRight();           // 88 x 72, 右
QPixmap finger(int finger);    // 1 thumb 14x23, 2..4 16x34, 5 16x30; solid red
QPixmap ring();                // 32 x 32 red ring
QIcon closeIcon();             // red cross, grey when disabled
QIcon helpIcon();
QIcon restartIcon();           // blue arrow curving back
QIcon kirikaeIcon();           // two blue arrows forming a circle
QIcon programIcon();
QPixmap programIconPixmap();   // 32 x 32
QPixmap banner();              // 85 x 31 support-page banner
QList<QPixmap> trophyFrames(); // 12 frames of 31 x 48, a turning golden cup
}  // namespace Pictures
