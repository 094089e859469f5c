#pragma once
#include <QImage>
#include <QString>

// Painted pictures kept on disk between starts, so a start draws none of them again.
// Off until the program names a folder: tests and tools paint every time.
namespace PictureCache {

// Turns the cache on in `baseDir` (e.g. $XDG_CACHE_HOME/picoram). Pictures go into a
// folder of their own for this program file, Qt and set of fonts; folders left by
// other builds are removed. An empty baseDir turns it off.
void enable(const QString& baseDir);
// The folder pictures are read from and written to; empty while off.
QString folder();

// The picture saved under key, or a null image when there is none or it is damaged.
QImage load(const QString& key);
// Best effort: a folder that cannot be written only means painting again next time.
void save(const QString& key, const QImage& image);

}  // namespace PictureCache
