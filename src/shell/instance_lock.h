// The lock that lets only one copy of the program run on a program folder.
#pragma once

#include <QLockFile>
#include <QString>

namespace qiv {

// Held for as long as the object lives. Only a live copy holds the lock: a
// lock whose owner no longer runs, or whose contents name no owner at all
// (empty or garbled, as a crash or a full disk can leave it), is stale and
// taken over.
class InstanceLock {
public:
    enum class Outcome {
        Held, // this copy holds the lock
        AnotherCopy, // a live copy holds it
        Failed, // the lock cannot be written or replaced: failure() says why
    };

    // The lock file in the program's folder.
    InstanceLock();
    explicit InstanceLock(const QString &lockPath);

    Outcome tryAcquire();
    bool isHeld() const { return m_lock.isLocked(); }
    // Why the lock could not be taken, for the user; empty unless Failed.
    const QString &failure() const { return m_failure; }

private:
    bool ownerLives() const;
    Outcome fail(const QString &why);

    QString m_path;
    QLockFile m_lock;
    QString m_failure;
};

} // namespace qiv
