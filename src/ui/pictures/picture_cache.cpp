#include "ui/pictures/picture_cache.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QStandardPaths>
#include <QtEndian>
#include <QtGlobal>
#include <cstdio>
#include <cstring>
#include <utility>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

namespace {

constexpr quint32 Magic = 0x50435058;  // "PCPX"
constexpr quint32 FormatVersion = 2;
constexpr int MaxSide = 8192;  // far beyond any picture here; bounds a damaged header
// magic, version, width, height, bytes per line, opaque, ratio: the pixels that follow
// stay aligned for drawing straight from the mapped file
constexpr int HeaderSize = 4 + 4 + 4 + 4 + 4 + 4 + 8;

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

// Which copy of the program: an installed one and a portable one keep their pictures
// side by side, each removing only its own older builds'.
QString copyKey() {
    const QByteArray path = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().toUtf8();
    return QString::fromLatin1(QCryptographicHash::hash(path, QCryptographicHash::Sha1).toHex().left(8));
}

// Folders of other copies kept at most, the most recently used first: copies come and go
// (unpacked archives, build folders), and their pictures must not pile up.
constexpr int OtherCopiesKept = 4;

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
    const QString mine = QStringLiteral("pictures-") + copyKey() + QLatin1Char('-');
    const QString name = mine + buildKey();
    QDir base(baseDir);
    // Pictures of this copy's older builds or font sets are of no use any more; those
    // of other copies are theirs, bounded in number.
    int others = 0;
    // Names are matched by hand: a name filter is a regular expression compiled at each
    // start, half a megabyte of its library's code brought in for it.
    const QFileInfoList folders = base.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Time);
    for (const QFileInfo& folder : folders) {
        const QString old = folder.fileName();
        if (old == name || !old.startsWith(QLatin1String("pictures-"), Qt::CaseInsensitive)) continue;
        const bool otherCopy = !old.startsWith(mine) && old.count(QLatin1Char('-')) == 2;
        if (otherCopy && ++others <= OtherCopiesKept) continue;
        QDir(folder.filePath()).removeRecursively();
    }
    cacheFolder() = base.filePath(name);
    // Marks the folder as used now, for the other copies' bound.
    ::utimes(QFile::encodeName(cacheFolder()).constData(), nullptr);
}

QString PictureCache::folder() { return cacheFolder(); }

// The file is mapped, not read: the pixels are drawn from the page cache, and a
// large picture at 2x costs no copy and no fresh memory at each start.
QImage PictureCache::load(const QString& key) {
    if (cacheFolder().isEmpty()) return {};
    const int fd = ::open(QFile::encodeName(fileFor(key)).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {};
    struct stat info = {};
    void* base = MAP_FAILED;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size >= HeaderSize &&
        info.st_size <= HeaderSize + qint64(MaxSide) * MaxSide * 4)
        base = ::mmap(nullptr, size_t(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    ::close(fd);
    if (base == MAP_FAILED) return {};
    const size_t length = size_t(info.st_size);
    const auto* bytes = static_cast<const uchar*>(base);
    const auto word = [bytes](int at) { return qFromBigEndian<quint32>(bytes + at); };
    const quint32 width = word(8), height = word(12), bytesPerLine = word(16), opaque = word(20);
    const quint64 dprBits = qFromBigEndian<quint64>(bytes + 24);
    double dpr = 0;
    std::memcpy(&dpr, &dprBits, sizeof dpr);
    if (word(0) != Magic || word(4) != FormatVersion || width == 0 || height == 0 || width > MaxSide ||
        height > MaxSide || bytesPerLine != width * 4 || opaque > 1 || !(dpr > 0) ||
        length != HeaderSize + size_t(bytesPerLine) * height) {
        ::munmap(base, length);
        return {};
    }
    // Opaque pictures are marked so, as Qt would find by scanning every pixel.
    QImage image(
        bytes + HeaderSize, int(width), int(height), qsizetype(bytesPerLine),
        opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied,
        [](void* mapping) {
            auto* m = static_cast<std::pair<void*, size_t>*>(mapping);
            ::munmap(m->first, m->second);
            delete m;
        },
        new std::pair<void*, size_t>(base, length));
    image.setDevicePixelRatio(dpr);
    return image;
}

// Written beside and renamed over, not flushed to the disk: a start writes some forty
// pictures the first time, and a picture lost or torn by a crash is only refused by
// the checks above and painted again.
void PictureCache::save(const QString& key, const QImage& picture) {
    if (cacheFolder().isEmpty() || picture.isNull()) return;
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (image.bytesPerLine() != qsizetype(image.width()) * 4) return;
    if (!QDir().mkpath(cacheFolder())) return;
    const QString target = fileFor(key);
    QTemporaryFile file(target + QStringLiteral(".XXXXXX"));
    if (!file.open()) return;
    bool opaque = true;
    for (int y = 0; y < image.height() && opaque; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width() && opaque; ++x)
            opaque = qAlpha(line[x]) == 255;
    }
    QDataStream out(&file);
    out << Magic << FormatVersion << quint32(image.width()) << quint32(image.height())
        << quint32(image.bytesPerLine()) << quint32(opaque ? 1 : 0) << double(image.devicePixelRatio());
    out.writeRawData(reinterpret_cast<const char*>(image.constBits()), int(image.sizeInBytes()));
    if (out.status() != QDataStream::Ok || !file.flush()) return;
    if (::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(target).constData()) == 0)
        file.setAutoRemove(false);
}
