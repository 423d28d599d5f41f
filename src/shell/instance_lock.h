// The lock that lets only one copy of the program run on a program folder.
#pragma once

#include <QLockFile>
#include <QString>

namespace qiv {

// Held for as long as the object lives. A lock left by a copy that died is
// taken over (its process no longer runs).
class InstanceLock {
public:
    // The lock file in the program's folder.
    InstanceLock();
    explicit InstanceLock(const QString &lockPath);

    // True when this copy now holds the lock; false when another copy does.
    bool tryAcquire();
    bool isHeld() const { return m_lock.isLocked(); }

private:
    QLockFile m_lock;
};

} // namespace qiv
