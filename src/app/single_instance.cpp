#include "app/single_instance.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

SingleInstanceGuard::SingleInstanceGuard(const QString& lockPath) : paths_{lockPath} {}

SingleInstanceGuard::SingleInstanceGuard(QStringList lockPaths) : paths_(std::move(lockPaths)) {}

SingleInstanceGuard::~SingleInstanceGuard() = default;

SingleInstanceGuard::Outcome SingleInstanceGuard::acquire() {
    if (lock_) return Outcome::Acquired;
    for (const QString& path : paths_) {
        auto lock = std::make_unique<QLockFile>(path);
        // 0: never treat a live holder's lock as stale; a dead holder's lock is
        // recognised by its process id all the same.
        lock->setStaleLockTime(0);
        QDir().mkpath(QFileInfo(path).path());
        if (lock->tryLock(0)) {
            lock_ = std::move(lock);
            return Outcome::Acquired;
        }
        if (lock->error() == QLockFile::LockFailedError) return Outcome::HeldByAnother;
        qWarning("picoram: cannot make the lock %s", qPrintable(QDir::toNativeSeparators(path)));
    }
    // Better two copies than none: they only share the settings file, whose
    // writes are whole.
    return Outcome::NoLock;
}

QStringList SingleInstanceGuard::defaultLockPaths() {
    // Named after the practice window's class, as the running copy is known by it.
    const QString name = QStringLiteral("/picoram-TTypeForm.lock");
    QStringList paths;
    QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty()) runtime = QDir::tempPath();
    paths << runtime + name;
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (!cache.isEmpty()) paths << cache + QStringLiteral("/picoram") + name;
    return paths;
}
