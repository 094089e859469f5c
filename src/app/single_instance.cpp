#include "app/single_instance.h"

#include <QDir>
#include <QStandardPaths>

SingleInstanceGuard::SingleInstanceGuard(const QString& lockPath)
    : lock_(std::make_unique<QLockFile>(lockPath)) {
    // 0: never treat a live holder's lock as stale; a dead holder's lock is
    // recognised by its process id all the same.
    lock_->setStaleLockTime(0);
}

bool SingleInstanceGuard::tryAcquire() { return lock_->tryLock(0); }

QString SingleInstanceGuard::defaultLockPath() {
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty()) dir = QDir::tempPath();
    // Named after the practice window's class, as the running copy is known by it.
    return dir + QStringLiteral("/picoram-TTypeForm.lock");
}
