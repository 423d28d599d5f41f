// The lock file of a database: opened for flock, made only where the database's owner can always open it.
#include "database/lock_file.h"

#include "database/member_files.h"
#include "platform/fault_point.h"
#include "platform/system_error.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <optional>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace qiv::dbfiles {
namespace {

// A file made again and again by another program as fast as it is deleted
// is not waited for any longer than this.
constexpr int kMakeRounds = 4;

// An existing lock file that cannot be written is opened for reading: flock
// needs no more, except over NFS, where an exclusive one needs a writable
// descriptor, so the writable open comes first. When neither works, errno
// is that of the first.
int openExisting(const QByteArray &path)
{
    int fd = ::open(path.constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
        const int refused = errno;
        fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            errno = refused;
    }
    return fd;
}

// The mode a missing lock file is made with: nothing when the caller may not
// make it; -1 for the creation mask's own (no .dta yet).
std::optional<int> makingMode(const QString &dtaPath, LockMaker maker)
{
    if (dtaPath.isEmpty())
        return std::nullopt;
    const Result<QString> dta = findMemberPath(dtaPath, Member::Dta);
    struct stat st { };
    const int looked = !dta ? EIO : ::stat(QFile::encodeName(dta.value()).constData(), &st) == 0 ? 0 : errno;
    if (looked == 0 && S_ISREG(st.st_mode)) {
        if (st.st_uid == ::geteuid())
            return int(st.st_mode & 0444) | 0200;
        return maker == LockMaker::Writer ? std::optional<int>(0644) : std::nullopt;
    }
    if (maker != LockMaker::Writer)
        return std::nullopt;
    return looked == ENOENT || looked == ENOTDIR ? -1 : 0644;
}

QString userName(uid_t uid)
{
    struct passwd entry { };
    struct passwd *found = nullptr;
    char buffer[1024];
    if (::getpwuid_r(uid, &entry, buffer, sizeof buffer, &found) == 0 && found && found->pw_name)
        return QStringLiteral("user %1 (%2)").arg(QString::fromLocal8Bit(found->pw_name)).arg(uid);
    return QStringLiteral("user %1").arg(uid);
}

} // namespace

int openLockFile(const QString &lockPath, const QString &dtaPath, LockMaker maker)
{
    if (!faults::pass("lock"))
        return -1;
    const QByteArray path = QFile::encodeName(lockPath);
    for (int round = 0; round < kMakeRounds; ++round) {
        const int fd = openExisting(path);
        if (fd >= 0 || errno != ENOENT)
            return fd;
        const std::optional<int> mode = makingMode(dtaPath, maker);
        if (!mode) {
            errno = ENOENT;
            return -1;
        }
        const int made = ::open(
            path.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, *mode < 0 ? 0666 : mode_t(*mode));
        if (made < 0 && errno == EEXIST)
            continue; // another program made it meanwhile: open theirs
        // The creation mask may have taken bits the others need. The maker
        // owns the file, so only a file system of one owner for all its
        // files refuses (FAT, exFAT), where the mount gives every file its
        // permissions anyway.
        if (made >= 0 && *mode >= 0)
            (void)::fchmod(made, mode_t(*mode));
        return made;
    }
    errno = EEXIST;
    return -1;
}

QString lockFileRefusal(const QString &lockPath, const QString &dtaPath, int error)
{
    struct stat st { };
    if (::lstat(QFile::encodeName(lockPath).constData(), &st) == 0) {
        if ((error == EACCES || error == EPERM) && st.st_uid != ::geteuid()) {
            const QString owner = userName(st.st_uid);
            return QStringLiteral("the file belongs to %1, and this user may not open it. It holds nothing: %1 or "
                                  "the administrator can let everyone open it (chmod a+r %2), or delete it while no "
                                  "program uses the database")
                .arg(owner, lockPath);
        }
        return systemErrorText(error);
    }
    if (error != ENOENT)
        return systemErrorText(error);
    const Result<QString> dta = findMemberPath(dtaPath, Member::Dta);
    if (!dta || ::stat(QFile::encodeName(dta.value()).constData(), &st) != 0)
        return QStringLiteral("it is not there");
    return QStringLiteral("it is not there, and only the owner of %1 (%2) makes it")
        .arg(QFileInfo(dta.value()).fileName(), userName(st.st_uid));
}

bool nobodyWritesBeside(const QString &lockPath, int error)
{
    if (error == EROFS)
        return true;
    struct statvfs fs { };
    return ::statvfs(QFile::encodeName(QFileInfo(lockPath).absolutePath()).constData(), &fs) == 0
        && (fs.f_flag & ST_RDONLY) != 0;
}

} // namespace qiv::dbfiles
