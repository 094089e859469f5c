#pragma once
#include <QIcon>
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QString>
#include <functional>

// What the picture families share, and what each of them paints. Every painter draws in
// logical pixels on a canvas of the given device pixel ratio, so a picture keeps its size
// on screen and gains detail where the screen has it.
namespace Painting {

// A transparent canvas of `width` x `height` logical pixels.
QImage canvas(int width, int height, qreal dpr);

// The one cache: a picture painted once per name and device pixel ratio.
QPixmap cached(const QString& name, qreal dpr, const std::function<QImage(qreal)>& paint);
// The same cache without painting: the picture kept under the name, in memory or on
// disk, or a null pixmap; and a picture painted elsewhere, kept under the name.
QPixmap kept(const QString& name, qreal dpr);
QPixmap keep(const QString& name, qreal dpr, QImage image);
// The name of a drawing kept this way, "kind-" and a digest of everything it depends on
// (colours added to that with colourKey).
QString keptName(QStringView kind, const QByteArray& dependsOn);
QByteArray colourKey(const QColor& colour);

// Keyboard (keyboard_picture.cpp), from the key table.
QImage keyboard(bool kana, qreal dpr);

// Hands and fingers (hand_pictures.cpp); fingers 1 thumb .. 5 little.
QImage hand(bool left, qreal dpr);
QImage finger(int finger, qreal dpr);
QRect fingerRect(bool leftHand, int finger);

// Rings and marks (ring_pictures.cpp).
QImage ring(qreal dpr);

// Icons and buttons (icon_pictures.cpp).
QIcon closeIcon();
QIcon helpIcon();
QIcon restartIcon();
QIcon kirikaeIcon();
QImage programIcon(qreal dpr);

// Trophy and banner (trophy_pictures.cpp).
QImage trophyFrame(int frame, qreal dpr);
QImage banner(qreal dpr);

}  // namespace Painting
