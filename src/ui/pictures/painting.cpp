#include "ui/pictures/painting.h"

#include <QHash>
#include <QtMath>
#include <utility>

#include "ui/pictures/picture_cache.h"

QImage Painting::canvas(int width, int height, qreal dpr) {
    QImage img(qCeil(width * dpr), qCeil(height * dpr), QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(dpr);
    img.fill(Qt::transparent);
    return img;
}

QPixmap Painting::cached(const QString& name, qreal dpr, const std::function<QImage(qreal)>& paint) {
    // Never freed: the pictures live as long as the program.
    static auto* pictures = new QHash<QString, QPixmap>;
    const QString key = name + u'@' + QString::number(dpr);
    auto it = pictures->constFind(key);
    if (it == pictures->constEnd()) {
        QImage image = PictureCache::load(key);
        // A kept picture says itself whether it is opaque: no scan of its pixels.
        Qt::ImageConversionFlags flags = Qt::NoOpaqueDetection;
        if (image.isNull()) {
            image = paint(dpr);
            PictureCache::save(key, image);
            flags = Qt::AutoColor;
        }
        it = pictures->insert(key, QPixmap::fromImage(std::move(image), flags));
    }
    return *it;
}
