// The advisory lock of a database: flock(2) on its lock file, counted within the program.
#include "database/database_lock.h"

#include "database/companion_path.h"
#include "platform/fault_point.h"
#include "platform/system_error.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QThread>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qiv::dbfiles {
namespace {

enum Level { None = 0, Shared = 1, Exclusive = 2 };

// flock(2) conflicts between two descriptors of one program, so the program
// keeps one descriptor per lock file and holds it at the strongest level any
// of its holders needs.
struct Entry {
    int fd = -1;
    int readers = 0;
    int writers = 0;
    Level held = None;
};

QMutex g_mutex;
QHash<QString, Entry> &entries()
{
    static QHash<QString, Entry> table;
    return table;
}

Level needed(const Entry &e)
{
    return e.writers > 0 ? Exclusive : e.readers > 0 ? Shared : None;
}

void closeEntry(Entry &e)
{
    if (e.fd >= 0)
        ::close(e.fd); // lets go of the flock too
    e.fd = -1;
    e.held = None;
}

// Made when missing; one that exists but cannot be written is opened for
// reading, which is all flock needs. When neither open works, errno is that
// of the first: the read-only one fails with "no such file" wherever the
// file could not be made, which says nothing of why.
int openLockFile(const QByteArray &path)
{
    if (!faults::pass("lock"))
        return -1;
    int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
        const int refused = errno;
        fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            errno = refused;
    }
    return fd;
}

bool sameFile(int fd, const QByteArray &path)
{
    struct stat open { };
    struct stat named { };
    return ::fstat(fd, &open) == 0 && ::lstat(path.constData(), &named) == 0 && open.st_dev == named.st_dev
        && open.st_ino == named.st_ino;
}

enum class Outcome { Held, Busy, Failed };

// Brings the program's hold on the lock file to level, without waiting.
// A conversion that fails has let go of what was held (flock(2) removes the
// old lock first), so held says None then.
Outcome hold(Entry &e, const QByteArray &path, Level level, int *error)
{
    if (e.held == level)
        return Outcome::Held;
    if (level == None) {
        closeEntry(e);
        return Outcome::Held;
    }
    for (;;) {
        if (e.fd < 0) {
            e.fd = openLockFile(path);
            if (e.fd < 0) {
                *error = errno;
                return Outcome::Failed;
            }
            e.held = None;
        }
        if (::flock(e.fd, (level == Exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) {
            *error = errno;
            if (errno == EINTR)
                continue;
            if (errno != EWOULDBLOCK) {
                closeEntry(e);
                return Outcome::Failed;
            }
            e.held = None;
            return Outcome::Busy;
        }
        // A database removed meanwhile took its lock file with it: the lock
        // of a file no longer at the path holds nobody off, so start over.
        if (!sameFile(e.fd, path)) {
            closeEntry(e);
            continue;
        }
        e.held = level;
        return Outcome::Held;
    }
}

Status inUse(const QString &database)
{
    return Status::ioError(QStringLiteral("The database %1 is in use by another program. Please try again when it "
                                          "has finished.")
                               .arg(database));
}

// True when the program now holds the lock at least at level, counted; for
// a reader also when the folder cannot hold a lock file.
Status take(const QString &lockPath, const QString &database, Level level, int waitMs)
{
    const QByteArray path = QFile::encodeName(lockPath);
    const QDeadlineTimer deadline(std::max(waitMs, 0));
    for (;;) {
        {
            const QMutexLocker lock(&g_mutex);
            Entry &e = entries()[lockPath];
            int error = 0;
            const Outcome got = hold(e, path, std::max(level, needed(e)), &error);
            const bool unlockable = got == Outcome::Failed && level == Shared
                && (error == EACCES || error == EROFS || error == EPERM || error == ENOENT);
            if (got == Outcome::Held || unlockable) {
                ++(level == Exclusive ? e.writers : e.readers);
                return Status::ok();
            }
            // What the program's other holders need is taken back when it can be.
            int ignored = 0;
            (void)hold(e, path, needed(e), &ignored);
            if (needed(e) == None) {
                closeEntry(e);
                entries().remove(lockPath);
            }
            if (got == Outcome::Failed)
                return Status::ioError(QStringLiteral("Cannot lock %1: %2").arg(lockPath, systemErrorText(error)));
        }
        if (deadline.hasExpired())
            return inUse(database);
        QThread::msleep(10);
    }
}

void release(const QString &lockPath, Level level)
{
    const QMutexLocker lock(&g_mutex);
    const auto it = entries().find(lockPath);
    if (it == entries().end())
        return;
    Entry &e = *it;
    --(level == Exclusive ? e.writers : e.readers);
    const Level still = needed(e);
    if (still == None) {
        closeEntry(e);
        entries().erase(it);
        return;
    }
    // Back to shared for the readers left. flock(2) lets go for a moment
    // while it converts; should another program come in between, the
    // program's next take waits for it, and the readers left have their
    // files open already.
    int ignored = 0;
    if (still < e.held)
        (void)hold(e, QFile::encodeName(lockPath), still, &ignored);
}

} // namespace

QString lockFilePath(const QString &dtaPath)
{
    return companionPath(dtaPath, QStringLiteral("lock"));
}

bool isLockFileName(const QString &fileName)
{
    return fileName.size() > 6 && fileName.startsWith(u'.') && fileName.endsWith(QStringLiteral(".lock"));
}

WriterLock::WriterLock(const QString &dtaPath, int waitMs)
    : m_lockPath(lockFilePath(dtaPath))
    , m_status(take(m_lockPath, dtaPath, Exclusive, waitMs))
{
}

WriterLock::~WriterLock()
{
    if (m_status)
        release(m_lockPath, Exclusive);
}

void WriterLock::removeLockFile()
{
    if (m_status)
        ::unlink(QFile::encodeName(m_lockPath).constData());
}

ReaderLock::ReaderLock(const QString &dtaPath, int waitMs)
    : m_lockPath(lockFilePath(dtaPath))
    , m_status(take(m_lockPath, dtaPath, Shared, waitMs))
    , m_held(m_status.isOk())
{
}

ReaderLock::~ReaderLock()
{
    release();
}

void ReaderLock::release()
{
    if (m_held)
        dbfiles::release(m_lockPath, Shared);
    m_held = false;
}

bool removeUnusedLockFile(const QString &lockFilePath)
{
    if (!take(lockFilePath, lockFilePath, Exclusive, 0).isOk())
        return false;
    const bool removed = ::unlink(QFile::encodeName(lockFilePath).constData()) == 0 || errno == ENOENT;
    release(lockFilePath, Exclusive);
    return removed;
}

} // namespace qiv::dbfiles
