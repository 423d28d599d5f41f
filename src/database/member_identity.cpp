// File identities from statx(2), never through a link.
#include "database/member_identity.h"

#include "platform/fault_point.h"
#include "platform/system_error.h"

#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>

namespace qiv::dbfiles {
namespace {

// Seconds and nanoseconds folded into one count: 2 s and 5 ns give 2000000005.
qint64 nanoseconds(const struct statx_timestamp &t)
{
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

FileIdentity fromStatx(const struct statx &st)
{
    // Major goes into the high 32 bits and minor into the low: major 8 and minor 1 give
    // 0x800000001.
    FileIdentity file { (quint64(st.stx_dev_major) << 32) | st.stx_dev_minor, st.stx_ino, qint64(st.stx_size),
        nanoseconds(st.stx_mtime) };
    // Birth time is kept only where the kernel reports it in stx_mask; otherwise born stays 0,
    // which sameFile lets match any birth time.
    if (st.stx_mask & STATX_BTIME)
        file.born = nanoseconds(st.stx_btime);
    file.folder = S_ISDIR(st.stx_mode);
    file.regular = S_ISREG(st.stx_mode);
    return file;
}

constexpr unsigned kWanted = STATX_TYPE | STATX_INO | STATX_SIZE | STATX_MTIME | STATX_BTIME;

} // namespace

Result<FileIdentity> lookAt(const QString &path)
{
    struct statx st {};
    // An empty path names no file and gives the empty identity without a system call.
    if (path.isEmpty())
        return FileIdentity {};
    if (!faults::pass("stat") || ::statx(AT_FDCWD, QFile::encodeName(path).constData(), AT_SYMLINK_NOFOLLOW, kWanted, &st) != 0) {
        // Only a missing file, or a missing folder on the way, means no file; every other errno
        // becomes an IoError.
        if (errno == ENOENT || errno == ENOTDIR)
            return FileIdentity {};
        return Status::ioError(QStringLiteral("%1 cannot be looked at: %2").arg(path, systemErrorText()));
    }
    return fromStatx(st);
}

Result<bool> isThere(const QString &path)
{
    const Result<FileIdentity> file = lookAt(path);
    if (!file)
        return file.status();
    return file.value().exists();
}

Result<FileIdentity> lookAtOpen(int fd)
{
    struct statx st {};
    if (fd < 0)
        return Status::ioError(QStringLiteral("No open file to look at"));
    // With AT_EMPTY_PATH and an empty name, statx describes the descriptor itself; unlike lookAt,
    // no errno is read as no file.
    if (!faults::pass("stat") || ::statx(fd, "", AT_EMPTY_PATH, kWanted, &st) != 0)
        return Status::ioError(QStringLiteral("An open file cannot be looked at: %1").arg(systemErrorText()));
    return fromStatx(st);
}

} // namespace qiv::dbfiles
