// Taking the one-copy lock, and telling a live owner from a stale lock.
#include "shell/instance_lock.h"

#include "platform/program_folders.h"
#include "platform/system_error.h"

#include <QFile>
#include <QSysInfo>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace qiv {

namespace {

// How often a lock with unreadable contents is looked at again before it
// counts as one that cannot be replaced: a copy that is starting has created
// its lock file but may not have written it yet.
constexpr int kTries = 10;
constexpr unsigned long kPauseMs = 20;

} // namespace

InstanceLock::InstanceLock()
    : InstanceLock(folders::programFolder() + QStringLiteral("/Qiv.lock"))
{
}

InstanceLock::InstanceLock(const QString &lockPath)
    : m_path(lockPath)
    , m_lock(lockPath)
{
    // Only a dead owner makes a lock stale, however long a copy runs.
    m_lock.setStaleLockTime(0);
}

InstanceLock::Outcome InstanceLock::tryAcquire()
{
    return acquire(false);
}

InstanceLock::Outcome InstanceLock::takeOver()
{
    return acquire(true);
}

InstanceLock::Outcome InstanceLock::acquire(bool overOtherHost)
{
    m_failure.clear();
    m_otherHost.clear();
    if (m_lock.isLocked())
        return Outcome::Held;
    for (int attempt = 0; attempt < kTries; ++attempt) {
        errno = 0;
        if (m_lock.tryLock(0))
            return Outcome::Held;
        const int error = errno;
        switch (m_lock.error()) {
        case QLockFile::NoError:
        case QLockFile::LockFailedError:
            break;
        case QLockFile::PermissionError:
            return fail(systemErrorText(error != 0 ? error : EACCES));
        case QLockFile::UnknownError:
            return fail(error != 0 ? systemErrorText(error) : QStringLiteral("it could not be written"));
        }
        switch (owner()) {
        case Owner::Here:
            return Outcome::AnotherCopy;
        case Owner::OtherHost:
            if (!overOtherHost)
                return Outcome::OtherHost;
            break;
        case Owner::None:
            break;
        }
        // Qt keeps a lock whose contents name no owner. The removal fails
        // while a live copy holds the file (it locks it before it writes).
        if (!m_lock.removeStaleLockFile())
            QThread::msleep(kPauseMs);
    }
    if (!m_otherHost.isEmpty())
        return fail(QStringLiteral("the copy on %1 still holds it").arg(m_otherHost));
    return fail(QStringLiteral("an old lock file cannot be replaced"));
}

InstanceLock::Owner InstanceLock::owner()
{
    qint64 pid = 0;
    QString host;
    QString application;
    if (m_lock.getLockInfo(&pid, &host, &application) && pid > 0) {
        // A copy on another machine sharing the folder cannot be asked.
        if (!host.isEmpty() && host != QSysInfo::machineHostName()) {
            m_otherHost = host;
            return Owner::OtherHost;
        }
        if (::kill(pid_t(pid), 0) == 0 || errno == EPERM)
            return Owner::Here;
    }
    // A holder locks its file with the system before it writes its
    // contents, and the system ends that lock with the holder: so a file
    // still locked is a live copy's, whatever it holds yet.
    const int fd = ::open(QFile::encodeName(m_path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return Owner::None;
    const bool locked = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return locked ? Owner::Here : Owner::None;
}

InstanceLock::Outcome InstanceLock::fail(const QString &why)
{
    m_failure
        = QStringLiteral("Qiv cannot write its lock file %1 (%2), so it cannot make sure that only one copy of it "
                         "runs.")
              .arg(m_path, why);
    return Outcome::Failed;
}

} // namespace qiv
