/*
 * Reads and writes numbers, Booleans and text in an INI file by section and key, leaving the file
 * format to ProfileFile. Setting the file name or the default folder runs resolvePath, which
 * stores the result in path_; loads and saves then use that path as it stands. So a name must be
 * set, by setFileName or Loaded, before the first load or save. Boolean calls go through the
 * integer ones, and integer saves end in SaveStrings, where a failed write becomes a PicoError.
 */
#include "core/settings/ini_file.h"

#include "core/settings/pico_error.h"
#include "core/settings/platform.h"
#include "core/settings/profile_file.h"

#include <QDir>
#include <QFileInfo>

namespace {

bool isDirectorySeparator(QChar c) {
#ifdef Q_OS_WIN
    // The colon makes "C:name.ini" a name with a directory part, so resolvePath keeps it as given.
    return c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':');
#else
    return c == QLatin1Char('/');
#endif
}

// Index just after the last separator, 0 when the name has no directory part.
qsizetype nameStart(const QString& path) {
    for (qsizetype i = path.size(); i > 0; --i)
        if (isDirectorySeparator(path[i - 1])) return i;
    return 0;
}

bool isAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// Gives -1 for anything but an ASCII hex digit, which parseInteger takes as a refusal.
int hexDigit(QChar c) {
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9') return u - '0';
    if (u >= 'a' && u <= 'f') return u - 'a' + 10;
    if (u >= 'A' && u <= 'F') return u - 'A' + 10;
    return -1;
}

}  // namespace

IniFile::IniFile(QObject* owner) : QObject(owner) {}

IniFile::~IniFile() = default;

void IniFile::Loaded() {
    // A name set earlier wins, and its path is already resolved.
    if (!fileName_.isEmpty()) return;
    const QString program = Platform::programFilePath();
    // Without the program's file there is no name to follow: the program's own then.
    setFileName(program.isEmpty() ? QStringLiteral("Picoram.ini") : defaultFileName(program));
}

int IniFile::LoadInteger(const QString& section, const QString& key, int defaultValue) const {
    int value = 0;
    // The profile read fills a buffer of 2048 bytes: what lies beyond is never seen.
    constexpr qsizetype ReadBuffer = 2048;
    const QString text = ProfileFile::readString(path_, section, key, QString()).left(ReadBuffer - 1);
    // A missing key reads as empty text, which is refused here like malformed text, so both give
    // the caller's default.
    if (!parseInteger(text, &value)) return defaultValue;
    return value;
}

void IniFile::SaveInteger(const QString& section, const QString& key, int value) {
    SaveIntegers(section, {{key, value}});
}

void IniFile::SaveIntegers(const QString& section, const QList<std::pair<QString, int>>& values) {
    QList<std::pair<QString, QString>> entries;
    for (const auto& [key, value] : values)
        entries.append({key, QString::number(value)});
    SaveStrings(section, entries);
}

// An empty list also throws, since writeStrings refuses it. With a key listed twice, the later
// value stays in the file.
void IniFile::SaveStrings(const QString& section, const QList<std::pair<QString, QString>>& entries) {
    // The result can be ignored: without the folder the write below fails and throws.
    if (makeFolder_) QDir().mkpath(QFileInfo(path_).absolutePath());
    if (!ProfileFile::writeStrings(path_, section, entries)) {
        const QFileInfo info(path_);
        const QString fullPath = Platform::displayPath(info.isAbsolute() ? path_ : info.absoluteFilePath());
        throw PicoError(QString("%1 に書き込めません").arg(fullPath));
    }
}

bool IniFile::LoadBoolean(const QString& section, const QString& key, bool defaultValue) const {
    // Any number but 0 is true, "-1" included; a word such as "true" is no number and gives the
    // default.
    return LoadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void IniFile::SaveBoolean(const QString& section, const QString& key, bool value) {
    SaveInteger(section, key, value ? 1 : 0);
}

void IniFile::setDefaultDir(IniFileDir dir) {
    defaultDir_ = dir;
    resolvePath();
}

void IniFile::setFileName(const QString& name) {
    fileName_ = name;
    resolvePath();
}

void IniFile::setFence(IniFileFence fence) {
    // No value of the fence changes what is read or written; it is only kept.
    fence_ = fence;
    // Cleared even when the fence equals the initial fnNone, so a set value can be told from an
    // untouched one.
    fenceUnassigned_ = false;
}

QString IniFile::defaultFileName(const QString& programFilePath) {
    QString name = programFilePath.mid(nameStart(programFilePath));
    // A leading dot marks a hidden name, not an extension.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // Only the last extension goes: "my.app.exe" ends as "My.app.ini".
    if (dot > 0) name.truncate(dot);
    name += QLatin1String(".INI");
    for (QChar& c : name)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) c = QChar(c.unicode() - 'A' + 'a');
    // The appended ".INI" guarantees a first character even for an empty path.
    if (name[0] >= QLatin1Char('a') && name[0] <= QLatin1Char('z'))
        name[0] = QChar(name[0].unicode() - 'a' + 'A');
    return name;
}

bool IniFile::parseInteger(const QString& source, int* value) {
    QString text = source;
    // Only at the very start: "0x1F" becomes "$1F", while " 0x1F" keeps its x and fails as a
    // decimal.
    if (text.size() > 2 && text[0] == QLatin1Char('0') &&
        (text[1] == QLatin1Char('x') || text[1] == QLatin1Char('X')))
        text.replace(0, 2, QLatin1String("$"));

    qsizetype i = 0;
    while (i < text.size() && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t')))
        ++i;
    if (i == text.size()) return false;

    // A sign belongs to decimal numbers only: "-$10" is no number.
    const QChar marker = text[i];
    if (marker == QLatin1Char('$') || marker == QLatin1Char('x') || marker == QLatin1Char('X')) {
        const qsizetype digits = text.size() - (i + 1);
        // Eight digits fill 32 bits, so the shift below loses none. Leading zeros count too.
        // "$FFFFFFFF" gives -1.
        if (digits < 1 || digits > 8) return false;
        quint32 pattern = 0;
        for (++i; i < text.size(); ++i) {
            const int d = hexDigit(text[i]);
            if (d < 0) return false;
            pattern = (pattern << 4) | quint32(d);
        }
        *value = static_cast<qint32>(pattern);
        return true;
    }

    bool negative = false;
    if (marker == QLatin1Char('+') || marker == QLatin1Char('-')) {
        negative = marker == QLatin1Char('-');
        ++i;
    }
    if (i == text.size()) return false;
    // Counted in the negative range, which holds one more value than the positive.
    qint64 magnitude = 0;
    for (; i < text.size(); ++i) {
        if (!isAsciiDigit(text[i])) return false;
        magnitude = magnitude * 10 + (text[i].unicode() - '0');
        // Checked after each digit, so a long row of digits is refused before the 64-bit sum can
        // overflow.
        if (magnitude > qint64(1) << 31) return false;
    }
    // 2147483648 passes only with a minus sign.
    if (!negative && magnitude > (qint64(1) << 31) - 1) return false;
    *value = static_cast<qint32>(negative ? -magnitude : magnitude);
    return true;
}

void IniFile::resolvePath() {
    // Cleared first, as only the ddApplication case may set it again.
    makeFolder_ = false;
    if (nameStart(fileName_) > 0) {
        path_ = fileName_;
        return;
    }
    switch (defaultDir_) {
        case ddApplication: {
            // This looks at the disk and may copy a read-only settings file into the user's
            // folder.
            const QString dir = Platform::settingsDir(fileName_);
            makeFolder_ = dir == Platform::userSettingsDir();
            path_ = dir + QLatin1Char('/') + fileName_;
            break;
        }
        case ddWindows: {
            const QString dir = Platform::windowsDirectory();
            // With no folder known, the bare name avoids a path at the root, "/name".
            path_ = dir.isEmpty() ? fileName_ : dir + QLatin1Char('/') + fileName_;
            break;
        }
        case ddNone:
        default: path_ = fileName_; break;
    }
}
