// The advisory lock of a database: flock(2) on its lock file, counted within the program.
#include "database/database_lock.h"

#include "database/companion_path.h"
#include "database/lock_file.h"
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
    QString dta; // the database whose lock file it is: who may make it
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
Outcome hold(Entry &e, const QString &lockPath, Level level, int *error)
{
    const QByteArray path = QFile::encodeName(lockPath);
    if (e.held == level)
        return Outcome::Held;
    if (level == None) {
        closeEntry(e);
        return Outcome::Held;
    }
    for (;;) {
        if (e.fd < 0) {
            e.fd = openLockFile(lockPath, e.dta, level == Exclusive ? LockMaker::Writer : LockMaker::Reader);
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

// Ok when the program now holds the lock at least at level, counted. A
// reader whose lock file cannot be opened is refused, and told so by
// unopenable, whatever the mount: a read-only one says nothing of the file
// system under it, which another mount of it may write.
Status take(const QString &lockPath, const QString &dtaPath, Level level, int waitMs, bool *unopenable = nullptr)
{
    const QDeadlineTimer deadline(std::max(waitMs, 0));
    for (;;) {
        {
            const QMutexLocker lock(&g_mutex);
            Entry &e = entries()[lockPath];
            if (e.dta.isEmpty())
                e.dta = dtaPath;
            int error = 0;
            const Outcome got = hold(e, lockPath, std::max(level, needed(e)), &error);
            const bool refused = got == Outcome::Failed && level == Shared
                && (error == EACCES || error == EROFS || error == EPERM || error == ENOENT);
            if (got == Outcome::Held) {
                ++(level == Exclusive ? e.writers : e.readers);
                return Status::ok();
            }
            // What the program's other holders need is taken back when it can be.
            int ignored = 0;
            (void)hold(e, lockPath, needed(e), &ignored);
            if (needed(e) == None) {
                closeEntry(e);
                entries().remove(lockPath);
            }
            if (got == Outcome::Failed) {
                if (unopenable)
                    *unopenable = refused;
                return Status::ioError(
                    QStringLiteral("Cannot lock %1: %2").arg(lockPath, lockFileRefusal(lockPath, dtaPath, error)));
            }
        }
        if (deadline.hasExpired())
            return inUse(dtaPath);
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
        (void)hold(e, lockPath, still, &ignored);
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
{
    m_status = take(m_lockPath, dtaPath, Shared, waitMs, &m_unopenable);
    m_held = m_status.isOk();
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
    // Nobody makes the file only to delete it.
    if (!take(lockFilePath, QString(), Exclusive, 0).isOk())
        return ::access(QFile::encodeName(lockFilePath).constData(), F_OK) != 0 && errno == ENOENT;
    const bool removed = ::unlink(QFile::encodeName(lockFilePath).constData()) == 0 || errno == ENOENT;
    release(lockFilePath, Exclusive);
    return removed;
}

} // namespace qiv::dbfiles
