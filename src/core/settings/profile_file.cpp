#include "core/settings/profile_file.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSaveFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// The file is handled as bytes, not decoded text, so every line the program does
// not touch (comments, foreign entries, other encodings, odd spacing) is written
// back exactly as it was read.
//
// The INI form understood here:
//   - a section starts with a line "[name]" (blanks allowed around the brackets and
//     the name); lines before the first section belong to none and are never read;
//   - an entry is a line "key=value" inside a section; blanks around the key and the
//     value are not part of them, and a value in matching single or double quotes
//     loses its quotes on reading;
//   - a line starting with ";" is a comment; a line without "=" is no entry;
//   - names are compared without regard to ASCII letter case; the first matching
//     section and, inside it, the first matching key count.
// Lines added to an existing file take that file's line end (that of its first
// line); a new file, or one without any line end yet, gets kNewFileEol.

namespace {

#ifdef Q_OS_WIN
constexpr QByteArrayView kNewFileEol = "\r\n";
#else
constexpr QByteArrayView kNewFileEol = "\n";
#endif

constexpr QByteArrayView kUtf8Bom = "\xEF\xBB\xBF";

struct Line {
    qsizetype begin = 0;       // first byte
    qsizetype contentEnd = 0;  // end of the text, before "\r\n" or "\n"
    qsizetype end = 0;         // after the line end
};

bool isBlank(char c) { return c == ' ' || c == '\t'; }

char asciiLower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

bool sameName(QByteArrayView a, QByteArrayView b) {
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (asciiLower(a[i]) != asciiLower(b[i])) return false;
    return true;
}

// Offsets [first, last) of v without surrounding blanks, relative to v.
std::pair<qsizetype, qsizetype> trimmedSpan(QByteArrayView v) {
    qsizetype first = 0, last = v.size();
    while (first < last && isBlank(v[first]))
        ++first;
    while (last > first && isBlank(v[last - 1]))
        --last;
    return {first, last};
}

QByteArrayView trimmed(QByteArrayView v) {
    const auto [first, last] = trimmedSpan(v);
    return v.sliced(first, last - first);
}

QList<Line> splitLines(const QByteArray& data) {
    QList<Line> lines;
    qsizetype begin = 0;
    while (begin < data.size()) {
        const qsizetype nl = data.indexOf('\n', begin);
        Line line;
        line.begin = begin;
        if (nl < 0) {
            line.contentEnd = line.end = data.size();
        } else {
            line.contentEnd = (nl > begin && data[nl - 1] == '\r') ? nl - 1 : nl;
            line.end = nl + 1;
        }
        lines.append(line);
        begin = line.end;
    }
    return lines;
}

// The text of a line; a byte-order mark before the first line is not part of it.
QByteArrayView lineText(const QByteArray& data, const Line& line) {
    QByteArrayView text = QByteArrayView(data).sliced(line.begin, line.contentEnd - line.begin);
    if (line.begin == 0 && text.startsWith(kUtf8Bom)) text = text.sliced(kUtf8Bom.size());
    return text;
}

bool sectionHeader(QByteArrayView text, QByteArrayView* name) {
    const QByteArrayView t = trimmed(text);
    if (!t.startsWith('[')) return false;
    const qsizetype close = t.indexOf(']');
    if (close < 0) return false;
    *name = trimmed(t.sliced(1, close - 1));
    return true;
}

struct Entry {
    QByteArrayView name;
    qsizetype valueBegin = 0;  // offsets of the trimmed value inside the line's text
    qsizetype valueEnd = 0;
};

bool entryLine(QByteArrayView text, Entry* entry) {
    const QByteArrayView t = trimmed(text);
    if (t.isEmpty() || t.startsWith(';')) return false;
    const qsizetype eq = text.indexOf('=');
    if (eq < 0) return false;
    entry->name = trimmed(text.first(eq));
    if (entry->name.isEmpty()) return false;
    const auto [first, last] = trimmedSpan(text.sliced(eq + 1));
    entry->valueBegin = eq + 1 + first;
    entry->valueEnd = eq + 1 + last;
    return true;
}

struct Lookup {
    qsizetype sectionLine = -1;  // the first matching section's header
    qsizetype lastLine = -1;     // its last line that is not blank
    qsizetype keyLine = -1;      // the first matching entry in it
    Entry entry;
};

Lookup find(const QByteArray& data, const QList<Line>& lines, QByteArrayView section, QByteArrayView key) {
    Lookup found;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QByteArrayView text = lineText(data, lines[i]);
        QByteArrayView name;
        if (sectionHeader(text, &name)) {
            if (found.sectionLine >= 0) break;
            if (sameName(name, section)) found.sectionLine = found.lastLine = i;
            continue;
        }
        if (found.sectionLine < 0) continue;
        if (!trimmed(text).isEmpty()) found.lastLine = i;
        Entry entry;
        if (found.keyLine < 0 && entryLine(text, &entry) && sameName(entry.name, key)) {
            found.keyLine = i;
            found.entry = entry;
        }
    }
    return found;
}

// Opened without blocking and checked before reading: a FIFO or a device in the
// file's place would otherwise hang the program in open() or read() for good.
// Reads at most kMaxFileBytes + 1, so a huge file costs no more memory than that.
enum class ReadResult { Read, Missing, NotRegular, Failed };

ReadResult readFile(const QString& path, QByteArray* data) {
    data->clear();
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT ? ReadResult::Missing : ReadResult::Failed;
    struct stat st = {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return ReadResult::NotRegular;
    }
    const qint64 limit = ProfileFile::kMaxFileBytes + 1;
    data->resize(qsizetype(qBound(qint64(0), qint64(st.st_size), limit)));
    qsizetype filled = 0;
    for (;;) {
        if (filled == data->size()) {
            // The size told by stat may be stale: read on until the end or the limit.
            if (filled >= limit) break;
            data->resize(qsizetype(qMin<qint64>(limit, qint64(filled) + 4096)));
        }
        const ssize_t n = ::read(fd, data->data() + filled, size_t(data->size() - filled));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            data->clear();
            return ReadResult::Failed;
        }
        if (n == 0) break;
        filled += n;
    }
    ::close(fd);
    data->resize(filled);
    return ReadResult::Read;
}

// The file up to the bound, without a line cut by it.
bool readAll(const QString& path, QByteArray* data) {
    if (readFile(path, data) != ReadResult::Read) return false;
    if (data->size() > ProfileFile::kMaxFileBytes) {
        data->truncate(ProfileFile::kMaxFileBytes);
        data->truncate(data->lastIndexOf('\n') + 1);
    }
    return true;
}

// Where a write lands: the file a link points to, so the link stays (and a link to
// a file not yet there gets it created). Empty for a loop of links.
QString followLinks(const QString& path) {
    QString target = path;
    for (int hops = 0; hops < 40; ++hops) {
        const QByteArray name = QFile::encodeName(target);
        struct stat st = {};
        if (::lstat(name.constData(), &st) != 0 || !S_ISLNK(st.st_mode)) return target;
        QByteArray link(PATH_MAX, Qt::Uninitialized);
        const ssize_t n = ::readlink(name.constData(), link.data(), size_t(link.size()));
        if (n <= 0 || n >= link.size()) return QString();
        link.truncate(n);
        const QString next = QFile::decodeName(link);
        target =
            next.startsWith(QLatin1Char('/')) ? next : QFileInfo(target).path() + QLatin1Char('/') + next;
    }
    return QString();
}

bool writeAllAt(int fd, const QByteArray& data) {
    qsizetype done = 0;
    while (done < data.size()) {
        const ssize_t n = ::pwrite(fd, data.constData() + done, size_t(data.size() - done), off_t(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += n;
    }
    return true;
}

// For a file whose folder takes no new files, or one with other hard links: the
// file itself is rewritten. The room is claimed first, so a full disk or a size
// limit fails before a byte of the old content changes.
bool writeInPlace(const QString& path, const QByteArray& data) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st = {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (ok && data.size() > st.st_size) {
        ok = ::posix_fallocate(fd, 0, off_t(data.size())) == 0;
        if (!ok && ::ftruncate(fd, st.st_size) != 0) {
            // Shrinking back to the old size does not fail in practice.
        }
    }
    ok = ok && writeAllAt(fd, data) && ::ftruncate(fd, off_t(data.size())) == 0 && ::fsync(fd) == 0;
    return ::close(fd) == 0 && ok;
}

bool writeWhole(const QString& path, const QByteArray& data) {
    const QString target = followLinks(path);
    if (target.isEmpty()) return false;
    struct stat st = {};
    const bool exists = ::lstat(QFile::encodeName(target).constData(), &st) == 0;
    if (exists && !S_ISREG(st.st_mode)) return false;
    if (exists && st.st_nlink > 1) return writeInPlace(target, data);

    // Written beside the old file and renamed over it: a reader, or a crash at any
    // moment, sees either the old file or the new one, never a part of either.
    // Unbuffered, so a short write (disk full, size limit) shows here: a buffered
    // one is flushed by commit(), which takes a short count for success.
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return exists && writeInPlace(target, data);  // a folder that takes no new files
    if (file.write(data) != data.size()) {
        file.cancelWriting();  // the temporary file goes with `file`
        return false;
    }
    return file.commit();
}

bool hasLineBreak(const QString& s) { return s.contains(QLatin1Char('\n')) || s.contains(QLatin1Char('\r')); }

bool isLatin1(const QString& s) {
    for (const QChar c : s)
        if (c.unicode() > 0xFF) return false;
    return true;
}

}  // namespace

QString ProfileFile::readString(const QString& path, const QString& section, const QString& key,
                                const QString& defaultValue) {
    const QByteArray sectionName = section.trimmed().toLatin1();
    const QByteArray keyName = key.trimmed().toLatin1();
    if (path.isEmpty() || sectionName.isEmpty() || keyName.isEmpty()) return defaultValue;

    QByteArray data;
    if (!readAll(path, &data)) return defaultValue;
    const QList<Line> lines = splitLines(data);
    const Lookup found = find(data, lines, sectionName, keyName);
    if (found.keyLine < 0) return defaultValue;

    QByteArrayView value = lineText(data, lines[found.keyLine])
                               .sliced(found.entry.valueBegin, found.entry.valueEnd - found.entry.valueBegin);
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.sliced(1, value.size() - 2);
    return QString::fromLatin1(value);
}

bool ProfileFile::writeString(const QString& path, const QString& section, const QString& key,
                              const QString& value) {
    return writeStrings(path, section, {{key, value}});
}

bool ProfileFile::writeStrings(const QString& path, const QString& section,
                               const QList<std::pair<QString, QString>>& entries) {
    const QString sectionName = section.trimmed();
    // Names or values that would break the line structure are refused rather than
    // written into a file that would then read back differently.
    if (path.isEmpty() || sectionName.isEmpty() || entries.isEmpty()) return false;
    if (hasLineBreak(sectionName) || sectionName.contains(QLatin1Char(']')) || !isLatin1(sectionName))
        return false;
    for (const auto& [key, value] : entries) {
        const QString keyName = key.trimmed();
        if (keyName.isEmpty() || hasLineBreak(keyName) || hasLineBreak(value)) return false;
        if (keyName.contains(QLatin1Char('='))) return false;
        // Such a line would read back as a comment or a section header, not as the entry.
        if (keyName.startsWith(QLatin1Char(';')) || keyName.startsWith(QLatin1Char('['))) return false;
        if (!isLatin1(keyName) || !isLatin1(value)) return false;
    }
    const QByteArray sectionBytes = sectionName.toLatin1();

    // An existing file that cannot be read must not be replaced by one holding
    // only the new entries.
    // One too large to hold is refused too, as a rewrite would cut it.
    QByteArray data;
    switch (readFile(path, &data)) {
        case ReadResult::Read:
            if (data.size() > kMaxFileBytes) return false;
            break;
        case ReadResult::Missing: break;
        default: return false;
    }

    for (const auto& [key, value] : entries) {
        const QByteArray keyBytes = key.trimmed().toLatin1();
        // Blanks around a value are not part of it when read; written, they would pile
        // up with every write of the same value.
        const QByteArray valueBytes = trimmed(QByteArrayView(value.toLatin1())).toByteArray();
        const QList<Line> lines = splitLines(data);
        QByteArray eol = kNewFileEol.toByteArray();
        for (const Line& line : lines) {
            if (line.end > line.contentEnd) {
                eol = data.mid(line.contentEnd, line.end - line.contentEnd);
                break;
            }
        }

        const QByteArray entry = keyBytes + '=' + valueBytes;
        const Lookup found = find(data, lines, sectionBytes, keyBytes);
        if (found.keyLine >= 0) {
            const Line& line = lines[found.keyLine];
            // Offsets of lineText are shifted by a byte-order mark on the first line.
            const qsizetype textBegin = line.contentEnd - lineText(data, line).size();
            data.replace(textBegin + found.entry.valueBegin, found.entry.valueEnd - found.entry.valueBegin,
                         valueBytes);
        } else if (found.sectionLine >= 0) {
            const Line& after = lines[found.lastLine];
            if (after.end == after.contentEnd)  // the file's last line, without a line end
                data.insert(after.end, eol + entry);
            else
                data.insert(after.end, entry + eol);
        } else {
            if (!data.isEmpty() && !data.endsWith('\n')) data.append(eol);
            data.append('[' + sectionBytes + ']' + eol + entry + eol);
        }
    }

    return writeWhole(path, data);
}

void ProfileFile::removeStaleTemporaries(const QString& path) {
    const QString target = followLinks(path);
    if (target.isEmpty()) return;
    const QFileInfo info(target);
    const QDir dir = info.dir();
    // QSaveFile's names: the file's own name, a dot and six letters or digits.
    const QString prefix = info.fileName() + QLatin1Char('.');
    const qint64 before = QDateTime::currentSecsSinceEpoch() - 60;
    // Matched by hand, not by a name filter: no regular expression compiled at each start.
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (name.size() != prefix.size() + 6 || !name.startsWith(prefix, Qt::CaseInsensitive)) continue;
        bool ours = true;
        for (const QChar c : name.mid(prefix.size()))
            ours = ours && c.unicode() < 0x80 && c.isLetterOrNumber();
        const QByteArray file = QFile::encodeName(dir.filePath(name));
        struct stat st = {};
        // Fresh ones may belong to a write in progress of a copy in another session.
        if (!ours || ::lstat(file.constData(), &st) != 0 || !S_ISREG(st.st_mode) ||
            st.st_uid != ::geteuid() || qint64(st.st_mtime) > before)
            continue;
        ::unlink(file.constData());
    }
}
