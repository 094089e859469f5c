/*
 * Paints the frames of a turning trophy and a small banner, each into a fresh transparent image. A
 * frame is built from back to front: far handle, base, stem, bowl, star, rim, near handle. The
 * frame number only sets the turning angle, which moves the handles and the star, while the gold
 * gradients stay fixed to the cup. Changing the order of the painting steps changes what hides
 * what.
 */
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include "ui/pictures/painting.h"
#include "ui/shell/fonts.h"

namespace {

// The trophy: a cup of revolution turning about its upright axis. The handles
// and an engraved star go round with it; the light stays put.

QColor goldAt(qreal t) {
    // t 0 at the left edge to 1 at the right, lit from the upper left
    const qreal light = qBound(0.0, 1.0 - qAbs(t - 0.32) * 1.7, 1.0);
    // At t = 0.32 light is 1 and the colour is (1.0, 0.90, 0.50); at t = 1 the formula gives
    // -0.156, held at 0, so the edge is (0.55, 0.38, 0.05). Blue follows the square of the light,
    // so it fades sooner and the shade turns deeper.
    return QColor::fromRgbF(0.55 + 0.45 * light, 0.38 + 0.52 * light, 0.05 + 0.45 * light * light);
}

// x0 and x1 are the edges of the part being filled, so the highlight falls at the same share of
// its width on a wide bowl and a thin stem. Nine stops follow the curve of goldAt; two would give
// a plain blend from edge to edge.
QLinearGradient goldAcross(qreal x0, qreal x1) {
    QLinearGradient g(x0, 0, x1, 0);
    for (int i = 0; i <= 8; ++i)
        g.setColorAt(i / 8.0, goldAt(i / 8.0));
    return g;
}

void paintHandle(QPainter& p, qreal cx, qreal angle) {
    const qreal s = qSin(angle);
    const qreal c = qCos(angle);
    QPainterPath path;
    for (int i = 0; i <= 16; ++i) {
        const qreal t = i / 16.0;
        const qreal y = 7 + 11 * t;
        // The handle is 8.5 from the axis at both ends and 14 halfway down. Even fully sideways
        // that is x 29.5, and half the 3.0 pen brings it to 31, the image's width.
        const qreal r = 8.5 + 5.5 * qPow(qSin(M_PI * t), 0.7);
        // The sine swings the handle sideways; the cosine lowers the middle of a near handle by up
        // to 1.2 and raises that of a far one.
        const QPointF pt(cx + r * s, y + 1.2 * c * qSin(M_PI * t));
        if (i == 0)
            path.moveTo(pt);
        else
            path.lineTo(pt);
    }
    // nearer handles catch more light
    const QColor colour = c > 0 ? QColor(236, 186, 52) : QColor(168, 118, 20);
    // The wide dark stroke must come first: the 1.6 stroke over it leaves an outline of 0.7 on
    // each side.
    p.strokePath(path, QPen(QColor(120, 80, 10), 3.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.strokePath(path, QPen(colour, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

// Ten points 36 degrees apart, starting at the top, alternate between the outer radius and 0.45 of
// it. squeeze narrows only x, which makes the star look turned away.
QPainterPath starPath(QPointF c, qreal outer, qreal squeeze) {
    QPainterPath star;
    for (int i = 0; i < 10; ++i) {
        const qreal a = -M_PI / 2 + i * M_PI / 5;
        const qreal r = (i % 2) ? outer * 0.45 : outer;
        const QPointF pt(c.x() + r * qCos(a) * squeeze, c.y() + r * qSin(a));
        if (i == 0)
            star.moveTo(pt);
        else
            star.lineTo(pt);
    }
    star.closeSubpath();
    return star;
}

}  // namespace

QImage Painting::trophyFrame(int frame, qreal dpr) {
    QImage img = canvas(31, 48, dpr);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The dialog shows the frames in a 40 x 40 box, so keep the cup within rows 4..43.
    p.translate(0, 1.5);
    // A point is scaled first and then moved, so y becomes 0.9 * y + 1.5: the rim's top at 3 lands
    // on 4.2 and the plinth's foot at 46 on 42.9.
    p.scale(1, 0.9);
    const qreal cx = 15.5;
    // The half step puts frame 0 at 15 degrees and frame 11 at 345. No handle then stands exactly
    // edge-on, where rounding would decide whether it goes behind or in front.
    const qreal turn = (frame + 0.5) * 2 * M_PI / 12;
    const QColor dark(110, 72, 8);

    // Handles stand at the sides when the star faces us.
    const qreal handles[2] = {turn + M_PI / 2, turn - M_PI / 2};
    // The handles are opposite each other, so one is painted here, to be covered by the cup, and
    // the other after the rim.
    for (qreal h : handles)
        if (qCos(h) <= 0) paintHandle(p, cx, h);

    // base and stem
    QPainterPath plinth;
    plinth.addRect(QRectF(cx - 10, 40, 20, 6));
    p.fillPath(plinth, QColor(70, 44, 24));
    p.fillRect(QRectF(cx - 10, 40, 20, 1), QColor(120, 80, 50));
    p.fillRect(QRectF(cx - 8, 42.5, 16, 2), goldAcross(cx - 8, cx + 8));
    QPainterPath foot;
    foot.moveTo(cx - 2, 30);
    foot.lineTo(cx + 2, 30);
    foot.cubicTo(cx + 3, 35, cx + 8, 37, cx + 8, 40);
    foot.lineTo(cx - 8, 40);
    foot.cubicTo(cx - 8, 37, cx - 3, 35, cx - 2, 30);
    p.fillPath(foot, goldAcross(cx - 8, cx + 8));
    p.fillRect(QRectF(cx - 2, 24, 4, 7), goldAcross(cx - 2, cx + 2));
    p.setPen(Qt::NoPen);
    p.setBrush(goldAcross(cx - 4, cx + 4));
    p.drawEllipse(QRectF(cx - 4, 26.5, 8, 3));

    // bowl
    QPainterPath bowl;
    bowl.moveTo(cx - 10, 5);
    bowl.cubicTo(cx - 10, 16, cx - 6, 22, cx - 2, 25);
    bowl.lineTo(cx + 2, 25);
    bowl.cubicTo(cx + 6, 22, cx + 10, 16, cx + 10, 5);
    bowl.closeSubpath();
    p.fillPath(bowl, goldAcross(cx - 10, cx + 10));
    p.strokePath(bowl, QPen(dark, 0.8));

    // the engraved star goes round on the bowl's face
    const qreal sFace = qSin(turn);
    const qreal cFace = qCos(turn);
    // The star shows in frames 0 to 2 and 9 to 11. At 75 degrees it is squeezed to about 0.26 of
    // its width; beyond that it is on the far side.
    if (cFace > 0.15) {
        const QPointF at(cx + 7.5 * sFace, 13);
        const QPainterPath star = starPath(at, 4.2, cFace);
        p.fillPath(star, QColor(255, 244, 190));
        p.strokePath(star, QPen(QColor(150, 100, 10), 0.7));
    }

    // rim: the inside shows darker
    p.setPen(QPen(dark, 0.8));
    p.setBrush(QColor(150, 104, 18));
    p.drawEllipse(QRectF(cx - 10, 3, 20, 4.5));
    p.setPen(QPen(QColor(255, 236, 150), 0.8));
    p.setBrush(Qt::NoBrush);
    // Angles are in sixteenths of a degree, counter-clockwise from the right, so this is the lower
    // half of the ellipse: the near lip catches the light.
    p.drawArc(QRectF(cx - 10, 3, 20, 4.5), 180 * 16, 180 * 16);

    for (qreal h : handles)
        if (qCos(h) > 0) paintHandle(p, cx, h);
    p.end();
    return img;
}

// The support-page banner shown beside the trophy.
QImage Painting::banner(qreal dpr) {
    QImage img = canvas(85, 31, dpr);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset centres the 1-wide border on whole pixels and keeps it inside the
    // image.
    const QRectF badge(0.5, 0.5, 84, 30);
    QLinearGradient g(0, 0, 0, 31);
    g.setColorAt(0, QColor(255, 170, 60));
    g.setColorAt(0.5, QColor(240, 110, 20));
    g.setColorAt(1, QColor(200, 70, 10));
    p.setPen(QPen(QColor(140, 50, 0), 1));
    p.setBrush(g);
    p.drawRoundedRect(badge, 6, 6);
    p.setPen(QPen(QColor(255, 230, 190), 1));
    p.setBrush(Qt::NoBrush);
    // The radius shrinks by the same 1.5 as the inset, so both borders run parallel round the
    // corners.
    p.drawRoundedRect(badge.adjusted(1.5, 1.5, -1.5, -1.5), 4.5, 4.5);
    p.setFont(Fonts::pGothic(16, true));
    const QRectF textBox(4, 0, 64, 31);
    p.setPen(QColor(120, 40, 0));
    // The dark copy, one pixel down and right, must come before the white text to be its shadow.
    // The box ends at x 68, clear of the arrow at 71.
    p.drawText(textBox.translated(1, 1), Qt::AlignCenter, QStringLiteral("サポート"));
    p.setPen(Qt::white);
    p.drawText(textBox, Qt::AlignCenter, QStringLiteral("サポート"));
    QPolygonF arrow;
    arrow << QPointF(71, 10) << QPointF(79, 15.5) << QPointF(71, 21);
    p.setPen(QPen(QColor(120, 40, 0), 1));
    p.setBrush(QColor(255, 240, 120));
    p.drawPolygon(arrow);
    p.end();
    return img;
}
