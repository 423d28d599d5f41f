// The lock that lets only one copy of the program run on a program folder.
#pragma once

#include <QLockFile>
#include <QString>

namespace qiv {

// Held for as long as the object lives. Only a live copy holds the lock: a
// lock whose owner no longer runs, or whose contents name no owner at all
// (empty or garbled, as a crash or a full disk can leave it), is stale and
// taken over. A lock that names another computer (the program's folder is
// shared) cannot be checked from here: the user decides.
class InstanceLock {
public:
    enum class Outcome {
        Held, // this copy holds the lock
        AnotherCopy, // a live copy on this computer holds it
        OtherHost, // it names a copy on another computer, otherHost(): takeOver() if the user says so
        Failed, // the lock cannot be written or replaced: failure() says why
    };

    // The lock file in the program's folder.
    InstanceLock();
    explicit InstanceLock(const QString &lockPath);

    Outcome tryAcquire();
    // As tryAcquire, but a lock that names another computer counts as stale
    // (a copy there that still holds the file keeps it: Failed).
    Outcome takeOver();
    bool isHeld() const { return m_lock.isLocked(); }
    const QString &path() const { return m_path; }
    // The computer the lock names; empty unless OtherHost.
    const QString &otherHost() const { return m_otherHost; }
    // Why the lock could not be taken, for the user; empty unless Failed.
    const QString &failure() const { return m_failure; }

private:
    enum class Owner { None, Here, OtherHost };
    Outcome acquire(bool overOtherHost);
    Owner owner();
    Outcome fail(const QString &why);

    QString m_path;
    QLockFile m_lock;
    QString m_otherHost;
    QString m_failure;
};

} // namespace qiv
