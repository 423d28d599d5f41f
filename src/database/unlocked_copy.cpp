// Copying a database whole for a reader without its lock, and starting again when anything changed meanwhile.
#include "database/unlocked_copy.h"

#include "database/database_look.h"
#include "database/kept_copies.h"
#include "database/record_file.h"
#include "platform/fault_point.h"
#include "platform/system_error.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QScopeGuard>
#include <QThread>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qiv {

using dbfiles::DatabaseLook;
using dbfiles::Member;

namespace {

// Copies that another program's writes changed before the reader gives up:
// a rebuild or an add changes a database once, so a second copy is whole
// unless writes follow one another.
constexpr int kChangedRounds = 4;

// How often a leftover that is not over is looked at again while it may be
// a live add or install about to finish.
constexpr int kLeftoverPollMs = 20;

constexpr qint64 kMegabyte = 1024 * 1024;

Status tooLarge(const QString &dtaPath, qint64 bytes, const Status &lockRefused)
{
    return Status::ioError(QStringLiteral("The database %1 cannot be read without its lock: a reader that cannot lock "
                                          "it reads it whole into memory first, and its %2 MB are more than the %3 "
                                          "MB allowed.\r\n%4")
                               .arg(dtaPath)
                               .arg(bytes / kMegabyte + (bytes % kMegabyte != 0 ? 1 : 0))
                               .arg(kMostUnlockedCopyBytes / kMegabyte)
                               .arg(lockRefused.message()));
}

Status keptChanging(const QString &dtaPath, const Status &lockRefused)
{
    return Status::ioError(QStringLiteral("The database %1 changed each time it was read: another program is writing "
                                          "it, and without its lock this one cannot wait for it. Please try again "
                                          "when it has finished.\r\n%2")
                               .arg(dtaPath, lockRefused.message()));
}

Status beingChanged(const QString &dtaPath, const Status &lockRefused)
{
    return Status::ioError(QStringLiteral("The database %1 is being changed by another program, or a change to it was "
                                          "cut short: without its lock this program can tell neither, nor take a "
                                          "cut-short change back. Please try again later; a program that can lock "
                                          "the database settles a change that was cut short.\r\n%2")
                               .arg(dtaPath, lockRefused.message()));
}

// Reads the member whole into bytes. False when it is not the file the look
// saw (changed since); a file that cannot be opened or read gives its
// reader the reason, as under the lock.
Result<bool> copyMember(const QString &path, const dbfiles::FileLook &looked, QByteArray *bytes, Status *failure)
{
    if (!faults::pass("open")) {
        *failure = Status::ioError(QStringLiteral("Cannot open %1: %2").arg(path, systemErrorText()));
        return true;
    }
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        *failure = Status::ioError(QStringLiteral("Cannot open %1: %2").arg(path, systemErrorText()));
        return true;
    }
    const auto closing = qScopeGuard([fd] { ::close(fd); });
    const Result<dbfiles::FileLook> open = dbfiles::lookAtOpenFile(fd, path);
    if (!open)
        return open.status();
    if (!(open.value() == looked))
        return false;
    // A pipe would read as an empty member, a device as anything: refused as
    // under the lock.
    if (looked.type != S_IFREG) {
        *failure = notARecordFile(path, looked.type == S_IFDIR);
        return true;
    }
    bytes->resize(looked.size);
    qint64 done = 0;
    while (done < bytes->size()) {
        const ssize_t got
            = faults::pass("pread") ? ::pread(fd, bytes->data() + done, size_t(bytes->size() - done), off_t(done)) : -1;
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            *failure = Status::ioError(QStringLiteral("Cannot read %1: %2").arg(path, systemErrorText()));
            bytes->clear();
            return true;
        }
        if (got == 0)
            return false; // cut shorter since the look
        done += got;
    }
    return true;
}

// Every member of the look copied; false when one changed since the look.
Result<bool> copyMembers(const DatabaseLook &look, UnlockedCopy &copy)
{
    for (Member m : dbfiles::kAllMembers) {
        if (!look.found.has(m))
            continue;
        const std::size_t i = std::size_t(m);
        const Result<bool> same = copyMember(look.found.of(m), look.members[i], &copy.bytes[i], &copy.failures[i]);
        if (!same || !same.value())
            return same;
    }
    return true;
}

} // namespace

Result<UnlockedCopy> readUnlocked(const QString &dtaPath, const Status &lockRefused, UnlockedRead what, int waitMs)
{
    const QDeadlineTimer deadline(std::max(waitMs, 0));
    int changed = 0;
    for (;;) {
        const Result<DatabaseLook> before = dbfiles::lookAtDatabase(dtaPath);
        if (!before)
            return before.status();
        if (what == UnlockedRead::Whole) {
            if (std::optional<UnlockedCopy> kept = keptCopy(dtaPath, before.value()))
                return std::move(*kept);
            if (before.value().memberBytes() > kMostUnlockedCopyBytes)
                return tooLarge(dtaPath, before.value().memberBytes(), lockRefused);
        }
        // A leftover that is over leaves the database whole beside it; any
        // other may be an add or an install under way, which ends soon.
        bool over = true;
        if (before.value().hasLeftovers()) {
            const Result<bool> judged = dbfiles::leftoversAreOver(dtaPath);
            if (!judged) {
                // What failed may be the change itself: a journal deleted, or
                // a member cut, by the program that puts it right meanwhile.
                // Only a failure over a database that stayed as it was is
                // the database's.
                const Result<DatabaseLook> again = dbfiles::lookAtDatabase(dtaPath);
                if (!again)
                    return again.status();
                if (again.value() == before.value())
                    return judged.status();
                if (++changed >= kChangedRounds)
                    return keptChanging(dtaPath, lockRefused);
                continue;
            }
            over = judged.value();
        }
        if (over) {
            UnlockedCopy copy;
            copy.members = before.value().found;
            copy.besideLeftovers = before.value().hasLeftovers();
            Result<bool> same = true;
            if (what == UnlockedRead::Whole)
                same = copyMembers(before.value(), copy);
            if (!same)
                return same.status();
            if (same.value()) {
                // The identity is taken from what the vouching read: each
                // member's ends are read once.
                copy.vouching = dbfiles::vouchFor(dtaPath);
                Result<DatabaseIdentity> identity = copy.vouching ? DatabaseIdentity::of(dtaPath, copy.vouching.value())
                                                                  : Result<DatabaseIdentity>(copy.vouching.status());
                copy.identityStatus = identity.status();
                if (identity)
                    copy.identity = std::move(identity).value();
                const Result<DatabaseLook> after = dbfiles::lookAtDatabase(dtaPath);
                if (!after)
                    return after.status();
                if (after.value() == before.value()) {
                    copy.look = after.value();
                    if (what == UnlockedRead::Whole)
                        keepCopy(dtaPath, after.value(), copy);
                    return copy;
                }
            }
            if (++changed >= kChangedRounds)
                return keptChanging(dtaPath, lockRefused);
            continue;
        }
        if (deadline.hasExpired())
            return beingChanged(dtaPath, lockRefused);
        QThread::msleep(kLeftoverPollMs);
    }
}

} // namespace qiv
