#include "ui/pictures/picture_cache.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QtGlobal>

namespace {

constexpr quint32 Magic = 0x50435058;  // "PCPX"
constexpr quint32 FormatVersion = 1;
constexpr int MaxSide = 8192;  // far beyond any picture here; bounds a damaged header
constexpr int HeaderSize = 4 + 4 + 4 + 4 + 4 + 8;

QString& cacheFolder() {
    static QString folder;
    return folder;
}

QByteArray stamp(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) return QByteArrayLiteral("-");
    return QByteArray::number(info.size()) + ':' +
           QByteArray::number(info.lastModified().toMSecsSinceEpoch());
}

// What a picture depends on besides its name and scale: the painting code (the program
// file), Qt's painting, and the fonts (fontconfig rewrites its caches when fonts come
// or go).
QString buildKey() {
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(stamp(QStringLiteral("/proc/self/exe")));
    hash.addData(qVersion());
    hash.addData(stamp(QStringLiteral("/var/cache/fontconfig")));
    hash.addData(stamp(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
                       QStringLiteral("/fontconfig")));
    return QString::fromLatin1(hash.result().toHex().left(16));
}

QString fileFor(const QString& key) {
    QString name = key;
    for (QChar& c : name)
        if (!c.isLetterOrNumber() && c != u'@' && c != u'.' && c != u'-') c = u'_';
    return cacheFolder() + QLatin1Char('/') + name + QStringLiteral(".pic");
}

}  // namespace

void PictureCache::enable(const QString& baseDir) {
    if (baseDir.isEmpty()) {
        cacheFolder().clear();
        return;
    }
    const QString name = QStringLiteral("pictures-") + buildKey();
    QDir base(baseDir);
    // Pictures of an older program or font set are of no use any more.
    for (const QString& old :
         base.entryList({QStringLiteral("pictures-*")}, QDir::Dirs | QDir::NoDotAndDotDot))
        if (old != name) QDir(base.filePath(old)).removeRecursively();
    cacheFolder() = base.filePath(name);
}

QString PictureCache::folder() { return cacheFolder(); }

QImage PictureCache::load(const QString& key) {
    if (cacheFolder().isEmpty()) return {};
    QFile file(fileFor(key));
    if (!file.open(QIODevice::ReadOnly)) return {};
    QDataStream in(&file);
    quint32 magic = 0, version = 0, width = 0, height = 0, bytesPerLine = 0;
    double dpr = 0;
    in >> magic >> version >> width >> height >> bytesPerLine >> dpr;
    if (in.status() != QDataStream::Ok || magic != Magic || version != FormatVersion || width == 0 ||
        height == 0 || width > MaxSide || height > MaxSide || bytesPerLine != width * 4 || !(dpr > 0) ||
        file.size() != HeaderSize + qint64(bytesPerLine) * height)
        return {};
    QImage image(int(width), int(height), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull() || image.bytesPerLine() != qsizetype(bytesPerLine)) return {};
    if (file.read(reinterpret_cast<char*>(image.bits()), image.sizeInBytes()) != image.sizeInBytes())
        return {};
    image.setDevicePixelRatio(dpr);
    return image;
}

void PictureCache::save(const QString& key, const QImage& picture) {
    if (cacheFolder().isEmpty() || picture.isNull()) return;
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (image.bytesPerLine() != qsizetype(image.width()) * 4) return;
    if (!QDir().mkpath(cacheFolder())) return;
    QSaveFile file(fileFor(key));
    if (!file.open(QIODevice::WriteOnly)) return;
    QDataStream out(&file);
    out << Magic << FormatVersion << quint32(image.width()) << quint32(image.height())
        << quint32(image.bytesPerLine()) << double(image.devicePixelRatio());
    out.writeRawData(reinterpret_cast<const char*>(image.constBits()), int(image.sizeInBytes()));
    if (out.status() == QDataStream::Ok) file.commit();
}
