#pragma once
#include <QLockFile>
#include <QString>
#include <QStringList>
#include <memory>

// One running practice window per user. The lock is atomic, and a copy that
// crashed or was killed leaves a lock the next start takes over.
class SingleInstanceGuard {
public:
    explicit SingleInstanceGuard(const QString& lockPath);
    // Tried in turn: a folder where no lock can be made (read-only, missing) is no
    // sign of another copy, so the next one is taken.
    explicit SingleInstanceGuard(QStringList lockPaths = defaultLockPaths());
    ~SingleInstanceGuard();

    enum class Outcome { Acquired, HeldByAnother, NoLock };
    Outcome acquire();
    bool tryAcquire() { return acquire() != Outcome::HeldByAnother; }  // false: another copy holds it
    // Lets go, for the copy this one starts in its place.
    void release() { lock_.reset(); }

    // The runtime folder, then the user's cache folder.
    static QStringList defaultLockPaths();
    static QString defaultLockPath() { return defaultLockPaths().constFirst(); }

private:
    QStringList paths_;
    std::unique_ptr<QLockFile> lock_;
};
