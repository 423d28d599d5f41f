// Looking at a database's files and stamp at one moment, by statx(2), without taking a failure for "no file".
#include "database/database_look.h"

#include "database/add_journal.h"
#include "database/database_stamp.h"
#include "database/pending_install.h"
#include "platform/fault_point.h"
#include "platform/system_error.h"

#include <QFile>

#include <cerrno>
#include <limits>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qiv::dbfiles {
namespace {

// Far more than a stamp of any form: a larger file is none, and its look
// says enough of it.
constexpr qint64 kStampReadCap = 4096;

// Asks only for the type, inode, size and the two times; what a look compares beyond these comes
// from fields statx(2) fills whatever the mask.
constexpr unsigned kWanted = STATX_TYPE | STATX_INO | STATX_SIZE | STATX_MTIME | STATX_CTIME;

qint64 nanoseconds(const struct statx_timestamp &t)
{
    // Whole seconds scaled to nanoseconds plus the fraction: 2 s and 500 ns give 2000000500.
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

FileLook fromStatx(const struct statx &st)
{
    // Major and minor device numbers share one value, major in the high half: major 8, minor 1
    // gives 0x800000001. Only the S_IFMT bits are kept, so a change of permissions alone does not
    // change type.
    return { true, (quint64(st.stx_dev_major) << 32) | st.stx_dev_minor, st.stx_ino, quint32(st.stx_mode & S_IFMT),
        qint64(st.stx_size), nanoseconds(st.stx_mtime), nanoseconds(st.stx_ctime) };
}

// The stamp's bytes; none where there is no file this user may read as one.
Result<QByteArray> stampBytes(const QString &path)
{
    // O_NOFOLLOW keeps a link at the stamp's name from being read through, and O_NONBLOCK keeps a
    // FIFO or device put there from stalling the open or the reads.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        // Missing, not permitted, a link (ELOOP from O_NOFOLLOW) or a special file without a
        // reader: each gives empty bytes, so the look still compares instead of failing.
        if (errno == ENOENT || errno == EACCES || errno == EPERM || errno == ELOOP || errno == ENXIO)
            return QByteArray();
        return Status::ioError(QStringLiteral("Cannot open %1: %2").arg(path, systemErrorText()));
    }
    // At most kStampReadCap bytes are read; past that, the stamp's size and times in its look tell
    // it apart.
    QByteArray bytes(kStampReadCap, '\0');
    qint64 done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::read(fd, bytes.data() + done, size_t(bytes.size() - done));
        if (got < 0 && errno == EINTR)
            continue;
        // A folder opens read-only but fails its read with EISDIR; it counts as zero bytes.
        if (got < 0 && errno == EISDIR)
            break;
        if (got < 0) {
            // errno is saved before close, which may overwrite it.
            const int failure = errno;
            ::close(fd);
            return Status::ioError(QStringLiteral("Cannot read %1: %2").arg(path, systemErrorText(failure)));
        }
        if (got == 0)
            break;
        done += got;
    }
    ::close(fd);
    // The buffer shrinks to what was read: a 12-byte stamp gives 12 bytes, not 4096 with zeros
    // after them.
    bytes.truncate(done);
    return bytes;
}

} // namespace

Result<FileLook> lookAtFile(const QString &path, bool follow)
{
    struct statx st { };
    if (!faults::pass("stat")
        || ::statx(AT_FDCWD, QFile::encodeName(path).constData(), follow ? 0 : AT_SYMLINK_NOFOLLOW, kWanted, &st)
            != 0) {
        // A path that is missing, or that runs through something that is not a folder, gives the
        // default look with there false.
        if (errno == ENOENT || errno == ENOTDIR)
            return FileLook {};
        return Status::ioError(QStringLiteral("%1 cannot be looked at: %2").arg(path, systemErrorText()));
    }
    return fromStatx(st);
}

Result<FileLook> lookAtOpenFile(int fd, const QString &path)
{
    struct statx st { };
    // The empty path with AT_EMPTY_PATH looks at the open file itself, even after another file is
    // renamed over its name.
    if (!faults::pass("stat") || ::statx(fd, "", AT_EMPTY_PATH, kWanted, &st) != 0)
        return Status::ioError(QStringLiteral("%1 cannot be looked at once open: %2").arg(path, systemErrorText()));
    return fromStatx(st);
}

qint64 DatabaseLook::memberBytes() const
{
    // Sparse files can claim any size: the sum stops at the largest number
    // rather than wrap into one below a cap.
    constexpr qint64 kMost = std::numeric_limits<qint64>::max();
    qint64 total = 0;
    for (const FileLook &member : members) {
        if (!member.there || member.type != S_IFREG)
            continue;
        // A negative size, or one that would carry the sum past kMost, gives kMost: with total at
        // kMost - 10 and a size of 20, the result is kMost.
        if (member.size < 0 || member.size > kMost - total)
            return kMost;
        total += member.size;
    }
    return total;
}

bool DatabaseLook::operator==(const DatabaseLook &other) const
{
    // Each member must be found at the same path and as a folder or not in both looks before the
    // file looks are compared.
    for (Member m : kAllMembers)
        if (found.of(m) != other.found.of(m) || found.isFolder(m) != other.found.isFolder(m))
            return false;
    return members == other.members && stamp == other.stamp && stampBytes == other.stampBytes && marker == other.marker
        && journal == other.journal;
}

Result<DatabaseLook> lookAtDatabase(const QString &dtaPath)
{
    Result<FoundMembers> found = findMembers(dtaPath);
    if (!found)
        return found.status();
    DatabaseLook look;
    look.found = std::move(found).value();
    for (Member m : kAllMembers) {
        if (!look.found.has(m))
            continue;
        // Members are followed through links, as reads of them are.
        const Result<FileLook> member = lookAtFile(look.found.of(m), true);
        if (!member)
            return member.status();
        look.members[std::size_t(m)] = member.value();
    }
    const struct {
        QString path;
        FileLook *into;
    } companions[] = { { stampPath(dtaPath), &look.stamp }, { installMarkerPath(dtaPath), &look.marker },
        { addJournalPath(dtaPath), &look.journal } };
    for (const auto &companion : companions) {
        // The stamp, marker and journal are looked at without following links, so a link in their
        // place shows as a link.
        const Result<FileLook> file = lookAtFile(companion.path, false);
        if (!file)
            return file.status();
        *companion.into = file.value();
    }
    // Only a regular file's bytes are read; any other stamp keeps empty stampBytes.
    if (look.stamp.there && look.stamp.type == S_IFREG) {
        Result<QByteArray> bytes = stampBytes(stampPath(dtaPath));
        if (!bytes)
            return bytes.status();
        look.stampBytes = std::move(bytes).value();
    }
    return look;
}

} // namespace qiv::dbfiles
