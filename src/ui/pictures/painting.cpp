/*
 * Keeps painted pictures in two layers, a hash of pixmaps in memory and PictureCache on disk while
 * that is on, both under a key of name and device pixel ratio. cached asks kept first, which tries
 * memory and then disk; on a miss it paints and passes the image to keep, which hands it to both
 * layers. The hash has no lock, so calls belong on the GUI thread.
 */
#include "ui/pictures/painting.h"

#include <QColor>
#include <QCryptographicHash>
#include <QHash>
#include <QtMath>
#include <utility>

#include "ui/pictures/picture_cache.h"

QImage Painting::canvas(int width, int height, qreal dpr) {
    // Rounded up so no edge is cut: 85 x 31 at 1.25 gives 107 x 39 device pixels.
    QImage img(qCeil(width * dpr), qCeil(height * dpr), QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(dpr);
    img.fill(Qt::transparent);
    return img;
}

namespace {
QString keyOf(const QString& name, qreal dpr) { return name + u'@' + QString::number(dpr); }

// Never freed: the pictures live as long as the program.
QHash<QString, QPixmap>& pictures() {
    static auto* kept = new QHash<QString, QPixmap>;
    return *kept;
}

QPixmap remember(const QString& key, QImage image, Qt::ImageConversionFlags flags) {
    return *pictures().insert(key, QPixmap::fromImage(std::move(image), flags));
}
}  // namespace

QPixmap Painting::kept(const QString& name, qreal dpr) {
    const QString key = keyOf(name, dpr);
    if (auto it = pictures().constFind(key); it != pictures().constEnd()) return *it;
    QImage image = PictureCache::load(key);
    // A kept picture says itself whether it is opaque: no scan of its pixels.
    return image.isNull() ? QPixmap() : remember(key, std::move(image), Qt::NoOpaqueDetection);
}

QPixmap Painting::keep(const QString& name, qreal dpr, QImage image) {
    const QString key = keyOf(name, dpr);
    // Saved first: the next line moves the image away.
    PictureCache::save(key, image);
    return remember(key, std::move(image), Qt::AutoColor);
}

QString Painting::keptName(QStringView kind, const QByteArray& dependsOn) {
    return kind.toString() + u'-' +
           QString::fromLatin1(
               QCryptographicHash::hash(dependsOn, QCryptographicHash::Sha1).toHex().left(20));
}

// The comma keeps neighbouring colours apart, since the hex digits have no fixed width.
QByteArray Painting::colourKey(const QColor& colour) { return QByteArray::number(colour.rgba64(), 16) + ','; }

QPixmap Painting::cached(const QString& name, qreal dpr, const std::function<QImage(qreal)>& paint) {
    const QPixmap found = kept(name, dpr);
    return found.isNull() ? keep(name, dpr, paint(dpr)) : found;
}
