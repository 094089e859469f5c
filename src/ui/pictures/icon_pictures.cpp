/*
 * Builds button icons from small paint functions that know only the 16-unit grid. iconOf runs a
 * function once per pixel size through paintIcon, which scales the painter and keeps the result in
 * the shared picture cache, and gathers the pixmaps in one QIcon. The arrow icons first compose a
 * single outline with arcArrow, then fill and edge it. The program icon stands apart: it is
 * painted on a 32-unit canvas for the ratio asked and returned as an image.
 */
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QtMath>

#include "ui/pictures/painting.h"
#include "ui/shell/fonts.h"

// Button pictures, painted on a 16-unit grid at any pixel size.

namespace {

// 16 and 32 as they always were; the others for screens scaled by 1.5 and 3.
constexpr int IconSizes[] = {16, 24, 32, 48};

using Paint = void (*)(QPainter&);

// `size` device pixels square, one pixel to a device pixel whatever the screen.
QPixmap paintIcon(const char* name, int size, Paint paint) {
    // Name and size form the cache key, as in "close24"; the paint function is not part of it. Two
    // icons sharing a name would therefore show whichever was painted first.
    return Painting::cached(QString::fromLatin1(name) + QString::number(size), 1.0, [=](qreal) {
        QImage img = Painting::canvas(size, size, 1.0);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(size / 16.0, size / 16.0);
        paint(p);
        p.end();
        return img;
    });
}

QIcon iconOf(const char* name, Paint paint, Paint disabled = nullptr) {
    QIcon icon;
    for (int s : IconSizes) {
        icon.addPixmap(paintIcon(name, s, paint));
        // Without a picture of its own for the disabled state, QIcon derives one from the normal
        // picture. The suffix keeps the two apart in the cache.
        if (disabled)
            icon.addPixmap(paintIcon((QByteArray(name) + "-off").constData(), s, disabled), QIcon::Disabled);
    }
    return icon;
}

void paintCross(QPainter& p, QColor body, QColor edge) {
    QPainterPath cross;
    cross.moveTo(3.5, 3.5);
    cross.lineTo(12.5, 12.5);
    cross.moveTo(12.5, 3.5);
    cross.lineTo(3.5, 12.5);
    // The wider stroke goes first and the narrower one over it, leaving a rim of (4.2 - 2.6) / 2 =
    // 0.8 units. Both bars share one path, so no rim cuts through the crossing.
    p.strokePath(cross, QPen(edge, 4.2, Qt::SolidLine, Qt::RoundCap));
    p.strokePath(cross, QPen(body, 2.6, Qt::SolidLine, Qt::RoundCap));
}

// An arrow along an arc around (8, 8) from `start` degrees, `span` degrees long
// (counter-clockwise positive, as on screen with y down), ending in a head.
QPainterPath arcArrow(qreal radius, qreal start, qreal span, qreal width) {
    const QRectF box(8 - radius, 8 - radius, 2 * radius, 2 * radius);
    QPainterPath arc;
    arc.arcMoveTo(box, start);
    arc.arcTo(box, start, span);
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    // A flat cap ends the shaft exactly at the base of the head.
    stroker.setCapStyle(Qt::FlatCap);
    QPainterPath shape = stroker.createStroke(arc);
    const qreal end = qDegreesToRadians(start + span);
    const QPointF base(8 + radius * qCos(end), 8 - radius * qSin(end));
    const qreal sign = span >= 0 ? 1 : -1;
    // The derivative of the point on the circle, with y pointing down; a negative span travels the
    // other way, so the sign flips.
    const QPointF dir(-qSin(end) * sign, -qCos(end) * sign);  // along the arc at its end
    const QPointF out(qCos(end), -qSin(end));                 // away from the middle
    const qreal half = width * 1.25;
    QPainterPath tip;
    // The head reaches 1.5 widths beyond the arc's end and 1.25 widths to either side: for a width
    // of 2.4 it is 3.6 long and 6 wide.
    tip.addPolygon(QPolygonF() << base + dir * width * 1.5 << base + out * half << base - out * half);
    tip.closeSubpath();
    return shape.united(tip).simplified();
}

void paintArrows(QPainter& p, const QPainterPath& arrows) {
    p.fillPath(arrows, QColor(40, 110, 230));
    p.strokePath(arrows, QPen(QColor(10, 40, 130), 0.9));
}

void paintHelp(QPainter& p) {
    QPainterPath bubble;
    bubble.addEllipse(QRectF(1, 0.5, 14, 12.5));
    QPainterPath tail;
    tail.moveTo(4, 10);
    tail.lineTo(2.5, 15.5);
    tail.lineTo(8.5, 12);
    // Joined into one shape, so the outline runs around bubble and tail without a line between
    // them.
    bubble = bubble.united(tail);
    p.fillPath(bubble, QColor(40, 110, 220));
    p.strokePath(bubble, QPen(QColor(10, 50, 130), 1));
    QFont f = Fonts::pGothic(12, true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(1, 0, 14, 13), Qt::AlignCenter, QStringLiteral("?"));
}

}  // namespace

QIcon Painting::closeIcon() {
    return iconOf(
        "close", [](QPainter& p) { paintCross(p, QColor(230, 20, 20), QColor(130, 0, 0)); },
        [](QPainter& p) { paintCross(p, QColor(178, 178, 178), QColor(128, 128, 128)); });
}

QIcon Painting::helpIcon() { return iconOf("help", paintHelp); }

QIcon Painting::restartIcon() {
    return iconOf("restart", [](QPainter& p) { paintArrows(p, arcArrow(5, -40, 250, 2.4)); });
}

QIcon Painting::kirikaeIcon() {
    return iconOf("kirikae", [](QPainter& p) {
        // The second arrow is the first turned by 180 degrees: 25 to 145 and 205 to 325, with the
        // heads reaching into the gaps.
        paintArrows(p, arcArrow(5.5, 25, 120, 2.2).united(arcArrow(5.5, 205, 120, 2.2)));
    });
}

QImage Painting::programIcon(qreal dpr) {
    QImage img = canvas(32, 32, dpr);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // a key cap seen from a little above: shaded skirt, light top with ピ
    const QRectF skirt(1.5, 2.5, 29, 28);
    p.setPen(QPen(QColor(40, 40, 40), 1));
    QLinearGradient side(0, 2, 0, 31);
    side.setColorAt(0, QColor(200, 200, 200));
    side.setColorAt(1, QColor(120, 120, 120));
    p.setBrush(side);
    p.drawRoundedRect(skirt, 5, 5);
    // Starts 1 unit below the top of the skirt but ends 6 above its bottom, so the front of the
    // key shows.
    const QRectF top(4.5, 3.5, 23, 21);
    QLinearGradient face(0, 3, 0, 25);
    face.setColorAt(0, Qt::white);
    face.setColorAt(1, QColor(226, 232, 244));
    p.setPen(QPen(QColor(150, 150, 150), 0.8));
    p.setBrush(face);
    p.drawRoundedRect(top, 4, 4);
    p.setPen(QColor(0, 96, 40));
    p.setFont(Fonts::pGothic(20, true));
    p.drawText(top.adjusted(0, 0, 0, 1), Qt::AlignCenter, QStringLiteral("ピ"));
    p.end();
    return img;
}
