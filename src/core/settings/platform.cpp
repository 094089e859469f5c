#include "core/settings/platform.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <optional>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#ifndef PICORAM_DATA_FROM_BIN
#define PICORAM_DATA_FROM_BIN "../share/picoram"
#endif

namespace {

struct ProgramFile {
    QString path;      // as Qt opens it
    QString shownDir;  // the folder as the learner reads it, when path goes through a handle
    QString handleDir;
};

std::optional<ProgramFile>& override() {
    static std::optional<ProgramFile> o;
    return o;
}

#ifdef Q_OS_LINUX
// The kernel's own name of the program, as bytes: Qt's answer is empty when the
// folder's name is not valid UTF-8.
QByteArray exeBytes() {
    QByteArray buf(4096, Qt::Uninitialized);
    const ssize_t n = ::readlink("/proc/self/exe", buf.data(), size_t(buf.size()));
    if (n <= 0 || n >= buf.size()) return {};
    buf.truncate(n);
    if (buf.endsWith(" (deleted)")) return {};
    return buf;
}
#endif

ProgramFile findProgramFile() {
    ProgramFile found;
#ifdef Q_OS_LINUX
    const QByteArray bytes = exeBytes();
    if (!bytes.isEmpty()) {
        const QString decoded = QFile::decodeName(bytes);
        if (QFile::encodeName(decoded) == bytes) {
            found.path = decoded;
            return found;
        }
        // Held open for the life of the process; every file of the folder is reached
        // through it, so the exact bytes of its name are never needed again.
        const qsizetype slash = bytes.lastIndexOf('/');
        const QByteArray dir = slash > 0 ? bytes.left(slash) : QByteArray("/");
        const int fd = ::open(dir.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (fd >= 0) {
            found.handleDir = QStringLiteral("/proc/self/fd/%1").arg(fd);
            found.shownDir = QFile::decodeName(dir);
            found.path = found.handleDir + QLatin1Char('/') + QFile::decodeName(bytes.mid(slash + 1));
            return found;
        }
    }
#endif
    if (QCoreApplication::instance()) found.path = QCoreApplication::applicationFilePath();
    return found;
}

const ProgramFile& programFile() {
    if (override()) return *override();
    static ProgramFile real = findProgramFile();
    // Asked before the application object (the windows' size is read then) where the
    // kernel did not say: the application's answer, once there is one.
    static bool fromApplication = !real.path.isEmpty();
    if (!fromApplication && QCoreApplication::instance()) {
        fromApplication = true;
        real = findProgramFile();
    }
    return real;
}

bool exists(const QString& path) {
#ifdef Q_OS_UNIX
    // lstat: a link to a file not yet there is a settings file all the same.
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
#else
    return QFileInfo::exists(path);
#endif
}

bool canWriteIn(const QString& dir) {
#ifdef Q_OS_UNIX
    return ::access(QFile::encodeName(dir).constData(), W_OK | X_OK) == 0;
#else
    return QFileInfo(dir).isWritable();
#endif
}

bool canWrite(const QString& file) {
#ifdef Q_OS_UNIX
    return ::access(QFile::encodeName(file).constData(), W_OK) == 0;
#else
    return QFileInfo(file).isWritable();
#endif
}

// The learner's own settings file in the user's folder: there already, or copied now
// from `shared`. False when it can be neither.
bool ownCopyFrom(const QString& shared, const QString& fileName) {
    const QString folder = Platform::userSettingsDir();
    const QString own = folder + QLatin1Char('/') + fileName;
    if (exists(own)) return true;
    if (!QDir().mkpath(folder)) return false;
    // Through a temporary name, so a copy cut short is never taken for the learner's.
    const QString part = own + QStringLiteral(".part");
    QFile::remove(part);
    if (!QFile::copy(shared, part)) return false;
    QFile::setPermissions(part, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                    QFileDevice::ReadOther);
    if (!QFile::rename(part, own)) {
        QFile::remove(part);
        return false;
    }
    return true;
}

}  // namespace

QString Platform::programFilePath() { return programFile().path; }

void Platform::setProgramFilePathForTesting(const QString& path) {
    if (path.isEmpty())
        override().reset();
    else
        override() = ProgramFile{path, {}, {}};
}

void Platform::forgetProgramFileForTesting() { override() = ProgramFile{}; }

QString Platform::programDir() {
    const QString path = programFilePath();
    if (path.isEmpty()) return {};
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    if (slash < 0) return QFileInfo(path).absolutePath();
    return slash == 0 ? QStringLiteral("/") : path.left(slash);
}

QString Platform::displayPath(const QString& path) {
    const ProgramFile& p = programFile();
    if (p.handleDir.isEmpty() || !path.startsWith(p.handleDir)) return path;
    return p.shownDir + path.mid(p.handleDir.size());
}

QString Platform::windowsDirectory() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

QString Platform::userSettingsDir() { return windowsDirectory() + QStringLiteral("/picoram"); }

QString Platform::userDataDir() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/picoram");
}

QString Platform::userCacheDir() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
           QStringLiteral("/picoram");
}

QString Platform::fromProgramDir(const QString& relative) {
    const QString dir = programDir();
    if (dir.isEmpty()) return {};
    const QString path = dir + u'/' + relative;
    // Through a handle ".." must stay for the kernel to resolve.
    return programFile().handleDir.isEmpty() ? QDir::cleanPath(path) : path;
}

QString Platform::installedDataDir() {
    const QString data = fromProgramDir(QStringLiteral(PICORAM_DATA_FROM_BIN));
    return !data.isEmpty() && QFileInfo(data).isDir() ? data : QString();
}

namespace {
// A copy of its own that keeps its files beside it. An installed program's folder
// is the system's (root may write there): never that, even when it lets us write.
bool isPortable(const QString& dir) { return Platform::installedDataDir().isEmpty() && canWriteIn(dir); }
}  // namespace

QString Platform::settingsDir(const QString& fileName) {
    const QString dir = programDir();
    if (dir.isEmpty()) return userSettingsDir();
    const QString beside = dir + QLatin1Char('/') + fileName;
    if (exists(beside)) {
        // A shared copy's settings that nobody may change (the file and its folder
        // read-only): the learner's own copy takes over, started from them, so best
        // times are kept from the first drill on.
        if (!canWrite(beside) && !canWriteIn(dir) && ownCopyFrom(beside, fileName)) return userSettingsDir();
        return dir;
    }
    if (isPortable(dir)) return dir;
    return userSettingsDir();
}

QString Platform::userFilesDir() {
    const QString dir = programDir();
    return !dir.isEmpty() && isPortable(dir) ? dir : userDataDir();
}

QStringList Platform::questionFolders() {
    QStringList dirs{QString()};
    if (const QString dir = programDir(); !dir.isEmpty()) dirs << dir;
    dirs << userDataDir();
    if (const QString dir = installedDataDir(); !dir.isEmpty()) dirs << dir;
    return dirs;
}

QString Platform::helpPagePath() {
    const QString name = QStringLiteral("question_files.html");
    for (const QString& dir : {programDir(), installedDataDir()}) {
        if (dir.isEmpty()) continue;
        const QString path = dir + QLatin1Char('/') + name;
        if (QFileInfo(path).isFile()) return path;
    }
    return {};
}
