// Taking the one-copy lock.
#include "shell/instance_lock.h"

#include "platform/program_folders.h"

namespace qiv {

InstanceLock::InstanceLock()
    : InstanceLock(folders::programFolder() + QStringLiteral("/Qiv.lock"))
{
}

InstanceLock::InstanceLock(const QString &lockPath)
    : m_lock(lockPath)
{
    // Only a dead owner makes a lock stale, however long a copy runs.
    m_lock.setStaleLockTime(0);
}

bool InstanceLock::tryAcquire()
{
    return m_lock.isLocked() || m_lock.tryLock(0);
}

} // namespace qiv
