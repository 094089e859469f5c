// Any bytes as a settings file, then one write and a read back.
//
// Input: the first line is "Section]Key=Value" (split at the first "]" and the
// first "=" after it), naming the write; the rest is the settings file as found
// on disk. Without a line break the file is empty.
//
// A write either is refused for one of the reasons the writer documents, leaving
// the file as it was byte for byte, or it is accepted, and then
//   - reading the key gives the value (as the reader shows values: blanks around
//     it dropped, one pair of enclosing quotes removed);
//   - every byte of the old file outside the edited value survives: an existing
//     key has one span inside its line replaced, a missing one gets whole lines
//     inserted at one place and nothing else changes;
//   - writing the same value again changes nothing.
#include "core/settings/ini_file.h"
#include "core/settings/profile_file.h"
#include "fuzz_check.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace {

// In memory where the system offers it: the writer renames a file per call.
QString tempTemplate() {
    const QString shm = QStringLiteral("/dev/shm");
    const QString base = QFileInfo(shm).isDir() && QFileInfo(shm).isWritable() ? shm : QDir::tempPath();
    return base + QStringLiteral("/picoram-fuzz-XXXXXX");
}

const QString& settingsPath() {
    static QTemporaryDir dir(tempTemplate());
    static const QString path = dir.filePath(QStringLiteral("Fuzz.ini"));
    return path;
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    FUZZ_CHECK(file.write(bytes) == bytes.size());
}

QByteArray readBytes(const QString& path) {
    QFile file(path);
    FUZZ_CHECK(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

bool hasLineBreak(const QString& s) { return s.contains(QLatin1Char('\n')) || s.contains(QLatin1Char('\r')); }

// The reasons the writer gives for refusing a name or value.
bool refusalIsDocumented(const QString& section, const QString& key, const QString& value) {
    const QString s = section.trimmed();
    const QString k = key.trimmed();
    return s.isEmpty() || k.isEmpty() || hasLineBreak(s) || hasLineBreak(k) || hasLineBreak(value) ||
           s.contains(QLatin1Char(']')) || k.contains(QLatin1Char('=')) || k.startsWith(QLatin1Char(';')) ||
           k.startsWith(QLatin1Char('['));
}

QString asReadBack(const QByteArray& value) {
    qsizetype first = 0, last = value.size();
    while (first < last && (value[first] == ' ' || value[first] == '\t'))
        ++first;
    while (last > first && (value[last - 1] == ' ' || value[last - 1] == '\t'))
        --last;
    QByteArray v = value.mid(first, last - first);
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.mid(1, v.size() - 2);
    return QString::fromLatin1(v);
}

qsizetype commonPrefix(const QByteArray& a, const QByteArray& b) {
    qsizetype n = 0;
    while (n < a.size() && n < b.size() && a[n] == b[n])
        ++n;
    return n;
}

// Common suffix that does not reach into the first `skip` bytes of either.
qsizetype commonSuffix(const QByteArray& a, const QByteArray& b, qsizetype skip) {
    qsizetype n = 0;
    while (n < a.size() - skip && n < b.size() - skip && a[a.size() - 1 - n] == b[b.size() - 1 - n])
        ++n;
    return n;
}

// A text the reader cannot return: values never hold a line break.
const QString Missing = QStringLiteral("\n");

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const qsizetype nl = input.indexOf('\n');
    const QByteArray header = nl < 0 ? input : input.left(nl);
    const QByteArray before = nl < 0 ? QByteArray() : input.mid(nl + 1);
    const qsizetype close = header.indexOf(']');
    const qsizetype eq = close < 0 ? -1 : header.indexOf('=', close + 1);
    const QString section = QString::fromLatin1(close < 0 ? header : header.left(close));
    const QString key =
        QString::fromLatin1(close < 0 ? QByteArray() : header.mid(close + 1, eq < 0 ? -1 : eq - close - 1));
    const QByteArray valueBytes = eq < 0 ? QByteArray() : header.mid(eq + 1);
    const QString value = QString::fromLatin1(valueBytes);

    const QString& path = settingsPath();
    writeBytes(path, before);

    // The program's own reads: any bytes give a number or the default.
    IniFile ini;
    ini.setFileName(path);
    const int level = ini.LoadInteger(QStringLiteral("Level"), QStringLiteral("Mode"), 1);
    (void)level;
    (void)ini.LoadBoolean(QStringLiteral("Key"), QStringLiteral("Mode"), true);
    (void)ini.LoadInteger(QStringLiteral("SetDlg"), QStringLiteral("ActivePage"), 3);
    (void)ini.LoadInteger(QStringLiteral("Ranking"), QStringLiteral("OneAbc_1"), 0);
    (void)ini.LoadInteger(section, key, 0);

    const QString old = ProfileFile::readString(path, section, key, Missing);
    FUZZ_CHECK(readBytes(path) == before);  // reading never touches the file

    if (!ProfileFile::writeString(path, section, key, value)) {
        FUZZ_CHECK(refusalIsDocumented(section, key, value));
        FUZZ_CHECK(readBytes(path) == before);
        return 0;
    }
    FUZZ_CHECK(!refusalIsDocumented(section, key, value));

    const QByteArray after = readBytes(path);
    FUZZ_CHECK(ProfileFile::readString(path, section, key, Missing) == asReadBack(valueBytes));

    const qsizetype prefix = commonPrefix(before, after);
    const qsizetype suffix = commonSuffix(before, after, prefix);
    const QByteArray removed = before.mid(prefix, before.size() - prefix - suffix);
    const QByteArray added = after.mid(prefix, after.size() - prefix - suffix);
    if (old != Missing) {
        // The value's span inside its own line, nothing more.
        FUZZ_CHECK(!removed.contains('\n') && !added.contains('\n'));
    } else {
        // Old bytes all kept; new lines: the entry, and perhaps a header and a line end.
        FUZZ_CHECK(removed.isEmpty());
        FUZZ_CHECK(added.count('\n') >= 1 && added.count('\n') <= 3);
    }

    FUZZ_CHECK(ProfileFile::writeString(path, section, key, value));
    FUZZ_CHECK(readBytes(path) == after);

    // The program's integer write and read of the same key.
    const int number = static_cast<int>(qChecksum(input)) - 0x8000;
    ini.SaveInteger(section, key, number);
    FUZZ_CHECK(ini.LoadInteger(section, key, number + 1) == number);
    return 0;
}
