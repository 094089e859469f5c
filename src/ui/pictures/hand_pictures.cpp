/*
 * Draws a hand, or one finger in solid red, in a shared space of 88 x 72 logical units. The table
 * in fingerRect places the left hand's fingers; hand joins their outlines with a palm, while
 * finger fills one outline on a canvas of its own size, to be laid at the top left of fingerRect.
 * The right hand comes from turning x into 88 - x, in both hand and fingerRect, so the two must
 * agree on that width.
 */
#include <QPainter>
#include <QPainterPath>

#include "ui/pictures/painting.h"
#include "ui/shell/fonts.h"

// Hands and fingers. A finger image is the very path of its pink finger, so a
// lit finger covers the pink one exactly.

namespace {

// Repeats the widths and heights of the table in fingerRect and must change with it, or a lit
// finger no longer matches the pink one.
QSize fingerSize(int finger) {
    switch (finger) {
        case 1: return {14, 23};
        case 2:
        case 3:
        case 4: return {16, 34};
        case 5: return {16, 30};
        default: return {};
    }
}

// The arc's box is as high as the finger is wide, so the tip is a half circle: on the 14 wide
// thumb it starts 7 below the top and runs clockwise from left to right.
QPainterPath fingerPath(const QRectF& r) {
    const qreal w = r.width();
    QPainterPath path;
    path.moveTo(r.left(), r.bottom());
    path.lineTo(r.left(), r.top() + w / 2);
    path.arcTo(QRectF(r.left(), r.top(), w, w), 180, -180);
    path.lineTo(r.right(), r.bottom());
    path.closeSubpath();
    return path;
}

}  // namespace

// Drawn as the left hand; the right hand is its mirror with its own character.
QImage Painting::hand(bool left, qreal dpr) {
    const QColor skin(255, 196, 204);
    const QColor line(206, 118, 134);
    const QColor nail(255, 228, 232);
    QImage img = canvas(88, 72, dpr);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    if (!left) {
        p.translate(88, 0);
        p.scale(-1, 1);
    }
    QPainterPath palm;
    palm.moveTo(0, 28);
    palm.lineTo(67, 28);
    palm.lineTo(69, 34);
    palm.lineTo(83, 36);
    palm.cubicTo(83, 50, 72, 58, 63, 63);
    palm.lineTo(59, 72);
    palm.lineTo(9, 72);
    palm.lineTo(6, 63);
    palm.cubicTo(1, 57, 0, 50, 0, 40);
    palm.closeSubpath();

    QPainterPath hand = palm;
    for (int f = 1; f <= 5; ++f)
        hand = hand.united(fingerPath(fingerRect(true, f)));
    hand = hand.simplified();
    p.fillPath(hand, skin);

    // Half of the 2 wide pen falls outside the outline; the clip cuts it off, so the line does not
    // grow past the shape.
    p.setClipPath(hand);
    p.setPen(QPen(line, 2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(hand);
    for (int f = 1; f <= 5; ++f) {
        const QRectF r = fingerRect(true, f);
        // finger sides down to the knuckles
        p.save();
        // Stops 5 units above the finger's lower end, which keeps the closing edge of its path out
        // of the palm. Intersecting leaves the hand clip in force.
        p.setClipRect(QRectF(0, 0, 88, f == 1 ? 36 : 31), Qt::IntersectClip);
        p.drawPath(fingerPath(r));
        p.restore();
        const qreal w = r.width();
        p.setPen(Qt::NoPen);
        p.setBrush(nail);
        p.drawRoundedRect(QRectF(r.left() + 4, r.top() + 3, w - 8, 8), 3, 3);
        p.setPen(QPen(line, 1));
        p.setBrush(Qt::NoBrush);
        if (f != 1) p.drawLine(QPointF(r.left() + 4, r.top() + 20), QPointF(r.right() - 4, r.top() + 20));
        p.setPen(QPen(line, 2));
    }
    // knuckles
    p.setPen(QPen(line, 1));
    for (int f = 2; f <= 5; ++f) {
        const QRectF r = fingerRect(true, f);
        p.drawArc(QRectF(r.left() + 3, 32, r.width() - 6, 5), 0, 180 * 16);
    }
    // The character must not be mirrored, so the transform goes before the text and its box is
    // mirrored by hand: 14..54 becomes 34..74.
    p.resetTransform();
    p.setClipping(false);
    p.setPen(QColor(176, 64, 88));
    p.setFont(Fonts::pMincho(18, true));
    p.drawText(QRect(left ? 14 : 34, 40, 40, 26), Qt::AlignCenter,
               left ? QStringLiteral("左") : QStringLiteral("右"));
    p.end();
    return img;
}

QImage Painting::finger(int finger, qreal dpr) {
    const QSize s = fingerSize(finger);
    QImage img = canvas(s.width(), s.height(), dpr);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(fingerPath(QRectF(0, 0, s.width(), s.height())), QColor(255, 0, 0));
    p.end();
    return img;
}

QRect Painting::fingerRect(bool leftHand, int finger) {
    static const QRect left[] = {
        QRect(69, 18, 14, 23),  // thumb
        QRect(51, 2, 16, 34),   // index
        QRect(34, 2, 16, 34),   // middle
        QRect(17, 2, 16, 34),   // ring
        QRect(0, 6, 16, 30),    // little
    };
    if (finger < 1 || finger > 5) return {};
    const QRect r = left[finger - 1];
    if (leftHand) return r;
    // The left index finger at 51..67 becomes the right one at 21..37.
    return QRect(88 - r.left() - r.width(), r.top(), r.width(), r.height());
}
