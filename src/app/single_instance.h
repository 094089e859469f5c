#pragma once
#include <QLockFile>
#include <QString>
#include <memory>

// One running practice window per user. The lock is atomic, and a copy that
// crashed or was killed leaves a lock the next start takes over.
class SingleInstanceGuard {
public:
    explicit SingleInstanceGuard(const QString& lockPath = defaultLockPath());
    bool tryAcquire();  // false: another copy holds it
    static QString defaultLockPath();

private:
    std::unique_ptr<QLockFile> lock_;
};
