#pragma once
#include <QList>
#include <QString>
#include <utility>

// An INI reader and writer that behaves like the classic profile functions:
// section and key names match without regard to case, a missing file, section
// or key gives the default, a write creates what is missing and replaces an
// existing value, and every other line of the file stays byte for byte.
namespace ProfileFile {
// A settings file holds a few hundred bytes; only this much of a larger one is read,
// and such a file is never rewritten.
inline constexpr qsizetype kMaxFileBytes = 1024 * 1024;

// The key's value (Latin-1), or defaultValue when the file, section or key is missing.
QString readString(const QString& path, const QString& section, const QString& key,
                   const QString& defaultValue = QString());
// Writes atomically (a file beside it, renamed over the old one); in place where
// the folder takes no new file or the file has other hard links, and through a
// link to its target. False when the file cannot be read or written, or is no
// regular file or larger than kMaxFileBytes, leaving it as it was; also false for an empty
// name, a line break, "]" in the section, "=" in the key, a key starting with ";" or
// "[", or a character beyond Latin-1. Blanks around the value are not written.
// A new file gets "\n" line ends ("\r\n" on Windows); lines added to an existing
// file take the line end of its first line.
bool writeString(const QString& path, const QString& section, const QString& key, const QString& value);
// Several keys of one section in one atomic write: the file holds all of them or
// none. False, with the file as it was, when any one of them would be refused.
bool writeStrings(const QString& path, const QString& section,
                  const QList<std::pair<QString, QString>>& entries);

// Deletes what killed writes left beside the file (the temporaries of the atomic
// write), when older than a minute and the user's own. Only for the one program
// that owns the file.
void removeStaleTemporaries(const QString& path);
}  // namespace ProfileFile
