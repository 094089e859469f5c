#include <QPainter>

#include "ui/pictures/painting.h"

// The hint ring laid over a key.

QImage Painting::ring(qreal dpr) {
    QImage img = canvas(32, 32, dpr);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(255, 0, 0), 4));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(2, 2, 28, 28));
    p.end();
    return img;
}
