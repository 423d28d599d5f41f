// The lock file of a database: opened for flock, made only where the database's owner can always open it.
#include "database/lock_file.h"

#include "database/file_sharing.h"
#include "database/member_files.h"
#include "platform/fault_point.h"
#include "platform/system_error.h"
#include "text_engine/string_helpers.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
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

// Whether and how a missing lock file is made.
struct Making {
    enum class Kind {
        Not, // this caller may not make it
        UnderMask, // with the creation mask's own permissions: there is no .dta yet
        WithMode, // with exactly mode
        LikeDta, // with mode, then shared as the .dta is (its owner's)
    };
    Kind kind = Kind::Not;
    mode_t mode = 0;
    Sharing dta {};
};

// The .dta's status as the listing finds it (its canonical spelling first,
// which spares the listing): 0, or the errno of the failure.
int lookAtDta(const QString &dtaPath, struct stat *st)
{
    const QString canonical = mdlStrings::ChangeExtension(dtaPath, canonicalExtension(Member::Dta));
    if (::stat(QFile::encodeName(canonical).constData(), st) == 0)
        return 0;
    if (errno != ENOENT)
        return errno;
    const Result<QString> dta = findMemberPath(dtaPath, Member::Dta);
    if (!dta)
        return EIO;
    return ::stat(QFile::encodeName(dta.value()).constData(), st) == 0 ? 0 : errno;
}

Making makingOf(const QString &dtaPath, LockMaker maker)
{
    if (dtaPath.isEmpty())
        return {};
    struct stat st { };
    const int looked = lookAtDta(dtaPath, &st);
    if (looked == 0 && S_ISREG(st.st_mode)) {
        if (st.st_uid == ::geteuid())
            return { Making::Kind::LikeDta, 0600, sharingOf(st) };
        if (maker == LockMaker::Writer)
            return { Making::Kind::WithMode, 0644 };
        return {};
    }
    if (maker != LockMaker::Writer)
        return {};
    if (looked == ENOENT || looked == ENOTDIR)
        return { Making::Kind::UnderMask, 0 };
    return { Making::Kind::WithMode, 0644 };
}

// The owner's opening gives its lock file the read permissions its .dta has
// and the lock file lacks: members shared later (chmod go+r N/N.*) leave the
// hidden lock file out, and another user who may read them would then read
// without the lock, from a copy. Only read bits are added, never taken, and
// only by the owner of both, so another user's opening pays one fstat. The
// .dta's group goes with them where that group reads the .dta (chgrp G
// N/N.* leaves the lock file out too).
void shareAsTheDta(int fd, const QString &dtaPath)
{
    struct stat lock { };
    if (dtaPath.isEmpty() || ::fstat(fd, &lock) != 0 || lock.st_uid != ::geteuid() || !S_ISREG(lock.st_mode))
        return;
    // Readable by everyone already, whatever its group: nothing to give,
    // and every opening is spared a look at the .dta.
    if ((lock.st_mode & 0444) == 0444)
        return;
    struct stat st { };
    if (lookAtDta(dtaPath, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != lock.st_uid)
        return;
    const Sharing wanted { (st.st_mode | lock.st_mode) & 0444, (st.st_mode & S_IRGRP) ? st.st_gid : lock.st_gid };
    // A file system of one owner for all its files (FAT, exFAT) refuses,
    // where the mount gives every file its permissions anyway; an owner no
    // longer in the group keeps the lock file its own group's, whose
    // members then read the members from a copy, as before.
    if (wanted != sharingOf(lock))
        (void)giveSharing(fd, dtaPath, wanted, lock.st_mode);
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
        if (fd >= 0) {
            shareAsTheDta(fd, dtaPath);
            return fd;
        }
        if (errno != ENOENT)
            return fd;
        const Making making = makingOf(dtaPath, maker);
        if (making.kind == Making::Kind::Not) {
            errno = ENOENT;
            return -1;
        }
        const int made = ::open(path.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
            making.kind == Making::Kind::UnderMask ? mode_t(0666) : making.mode);
        if (made < 0 && errno == EEXIST)
            continue; // another program made it meanwhile: open theirs
        // The creation mask may have taken bits the others need. The maker
        // owns the file, so only a file system of one owner for all its
        // files refuses (FAT, exFAT), where the mount gives every file its
        // permissions anyway.
        if (made >= 0 && making.kind == Making::Kind::WithMode)
            (void)::fchmod(made, making.mode);
        if (made >= 0 && making.kind == Making::Kind::LikeDta)
            (void)giveSharing(made, lockPath, making.dta);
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

} // namespace qiv::dbfiles
