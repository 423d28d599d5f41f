// Replacing a database's member files by those of a newly built one, as a whole.
#include "building/database_install.h"

#include "database/add_journal.h"
#include "database/database_lock.h"
#include "database/install_marker.h"
#include "database/database_identity.h"
#include "database/member_files.h"
#include "database/member_identity.h"
#include "database/member_print.h"
#include "database/database_stamp.h"
#include "database/pending_install.h"
#include "platform/fault_point.h"
#include "platform/system_error.h"
#include "platform/text_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <optional>

#include <sys/stat.h>

namespace qiv::building {

namespace {

using dbfiles::Member;

// New members that wait with no marker belong to an install that never
// began: the old database is the whole one, and they go.
void removeWaitingMembers(const QString &targetDta)
{
    for (Member member : dbfiles::kAllMembers)
        QFile::remove(dbfiles::pendingMemberPath(targetDta, member));
    QFile::remove(dbfiles::pendingStampPath(targetDta));
}

// The read permissions of a member in place (followed through a link, as
// it is read); none when there is no file, or no regular one.
Result<std::optional<mode_t>> readPermissionsOf(const QString &path)
{
    struct stat st { };
    if (path.isEmpty())
        return std::optional<mode_t>();
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) {
        if (errno == ENOENT)
            return std::optional<mode_t>();
        return Status::ioError(QStringLiteral("%1 cannot be looked at: %2").arg(path, systemErrorText()));
    }
    return S_ISREG(st.st_mode) ? std::optional<mode_t>(st.st_mode & 0444) : std::nullopt;
}

// Gives a waiting member exactly the read permissions given: a database its
// owner shared (chmod go+r N/N.*) stays shared across a rebuild, whatever
// the builder's creation mask, and one kept private stays private.
Status readableAs(const QString &waiting, mode_t readable)
{
    struct stat st { };
    if (::stat(QFile::encodeName(waiting).constData(), &st) != 0)
        return Status::ioError(QStringLiteral("%1 cannot be looked at: %2").arg(waiting, systemErrorText()));
    const mode_t mode = (st.st_mode & 07777 & ~mode_t(0444)) | readable;
    // Unchanged on a file system of one mode for all its files (FAT, exFAT),
    // which refuses any other.
    if (mode != (st.st_mode & 07777) && ::chmod(QFile::encodeName(waiting).constData(), mode) != 0)
        return Status::ioError(
            QStringLiteral("Cannot give %1 the permissions of the file it replaces: %2").arg(waiting, systemErrorText()));
    return Status::ok();
}

// Moves a built member beside the old database under its waiting name, with
// the read permissions given (none: as built), and writes it to the disk.
Status moveToWait(const QString &built, const QString &waiting, std::optional<mode_t> readable)
{
    if (Status moved = dbfiles::moveFile(built, waiting); !moved)
        return moved;
    if (readable)
        if (Status shared = readableAs(waiting, *readable); !shared)
            return shared;
    return dbfiles::syncFile(waiting);
}

// Deletes a companion whatever kind of file it is: a damaged marker may be
// a folder or a pipe. A link is deleted itself, never followed.
Status removeCompanion(const QString &path)
{
    const Result<dbfiles::FileIdentity> file = dbfiles::lookAt(path);
    if (!file)
        return file.status();
    if (file.value().folder && !QDir(path).removeRecursively())
        return Status::ioError(QStringLiteral("Cannot delete the folder %1").arg(path));
    return dbfiles::removeFile(path);
}

// This install replaces every member anyway, so a damaged marker goes, with
// the members left waiting by it and any add journal (both were for members
// about to be replaced).
Status dropDamaged(const QString &targetDta)
{
    if (Status dropped = removeCompanion(dbfiles::installMarkerPath(targetDta)); !dropped)
        return dropped;
    return removeCompanion(dbfiles::addJournalPath(targetDta));
}

} // namespace

Status settleBeforeReplacing(const QString &targetDta, int waitMs)
{
    const Status finished = dbfiles::finishPendingInstall(targetDta, waitMs);
    if (!finished)
        return finished;
    return dbfiles::undoInterruptedAdd(targetDta, waitMs);
}

Status installDatabase(const QString &builtDta, const QString &targetDta, const QList<Member> &produced,
    const std::optional<DatabaseIdentity> &expected)
{
    const QString folder = QFileInfo(targetDta).absolutePath();
    if (!QDir().mkpath(folder))
        return Status::ioError(QStringLiteral("Cannot make the folder %1: %2").arg(folder, systemErrorText()));
    const dbfiles::WriterLock writer(targetDta);
    if (!writer)
        return writer.status();
    // The new stamp is put where the stamp goes, last: never over a user's
    // file of that name, and never once members were moved.
    if (Status free = dbfiles::stampPlaceIsFree(dbfiles::stampPath(targetDta)); !free)
        return free;
    // A member the build made and that is not there now makes no database:
    // the old one stays whole.
    for (Member member : produced) {
        const QString built = dbfiles::canonicalMemberPath(builtDta, member);
        const Result<dbfiles::FileIdentity> file = dbfiles::lookAt(built);
        if (!file)
            return file.status();
        if (!file.value().exists())
            return Status::ioError(QStringLiteral("The new database is not whole: %1 is missing").arg(built));
    }
    const Status settled = settleBeforeReplacing(targetDta);
    if (!settled && settled.code() != Status::Code::Corruption)
        return settled;
    if (expected) {
        const Result<DatabaseIdentity> now = DatabaseIdentity::of(targetDta);
        if (!now)
            return now.status();
        if (!expected->unchangedIn(now.value()))
            return Status::ioError(
                QStringLiteral("The database %1 was changed by another program while the new one was "
                               "being built, and it is kept as that program left it. Please build "
                               "it again.")
                    .arg(targetDta));
    }
    if (!settled)
        if (Status dropped = dropDamaged(targetDta); !dropped)
            return dropped;
    removeWaitingMembers(targetDta);
    dbfiles::removeLeftTemporaries(targetDta);

    // The marker names the database it replaces (its stamp, and each member
    // as the install finds it) and the new one (each member whole), so that
    // whoever finishes it does so only over those members.
    const Result<dbfiles::MemberSpellings> spellings = dbfiles::memberSpellings(targetDta);
    if (!spellings)
        return spellings.status();
    const Result<dbfiles::StampFile> over = dbfiles::readStampOrNone(targetDta);
    if (!over)
        return over.status();
    const dbfiles::StampFile fresh = dbfiles::freshStamp();
    dbfiles::InstallMarker marker { fresh.now.install, fresh.now.id, over.value().now, {} };
    // First every new member is moved beside the old database under a
    // waiting name and written to the disk, and the new stamp is written
    // beside them; a failure or a kill here leaves the old one whole.
    const auto failed = [&](const Status &why) {
        removeWaitingMembers(targetDta);
        return why;
    };
    // Each new member is as readable as the one it replaces; one the old
    // database lacks as its .dta.
    const Result<std::optional<mode_t>> oldDtaReadable
        = readPermissionsOf(spellings.value().placed(targetDta, Member::Dta));
    if (!oldDtaReadable)
        return oldDtaReadable.status();
    for (Member member : dbfiles::kAllMembers) {
        const QString placed = spellings.value().placed(targetDta, member);
        const Result<dbfiles::MemberPrint> old
            = placed.isEmpty() ? Result<dbfiles::MemberPrint>(dbfiles::MemberPrint {}) : dbfiles::printWhole(placed);
        if (!old)
            return failed(old.status());
        if (!produced.contains(member)) {
            marker.members.append({ member, true, {}, old.value() });
            continue;
        }
        const Result<std::optional<mode_t>> readable = readPermissionsOf(placed);
        if (!readable)
            return failed(readable.status());
        const QString waiting = dbfiles::pendingMemberPath(targetDta, member);
        if (Status moved = moveToWait(dbfiles::canonicalMemberPath(builtDta, member), waiting,
                readable.value() ? readable.value() : oldDtaReadable.value());
            !moved)
            return failed(moved);
        const Result<dbfiles::MemberPrint> made = dbfiles::printWhole(waiting);
        if (!made || !made.value().exists())
            return failed(made ? Status::ioError(QStringLiteral("%1 is not there after its move").arg(waiting))
                               : made.status());
        marker.members.append({ member, false, made.value(), old.value() });
    }
    dbfiles::StampFile stamp = marker.newStamp();
    const QString waitingDta = dbfiles::pendingMemberPath(targetDta, Member::Dta);
    dbfiles::StampPrint print;
    for (const auto &[member, into] : { std::pair { Member::Dta, &print.dta }, { Member::Wrd, &print.wrd },
             { Member::Pth, &print.pth }, { Member::Dnf, &print.dnf } }) {
        const Result<dbfiles::MemberPrint> ends = dbfiles::printEnds(dbfiles::pendingMemberPath(targetDta, member));
        if (!ends)
            return failed(ends.status());
        *into = ends.value();
    }
    stamp.print = print;
    if (Status stamped
        = dbfiles::writeStampFile(dbfiles::pendingStampPath(targetDta), stamp, dbfiles::readableAs(waitingDta));
        !stamped)
        return failed(stamped);
    if (Status synced = dbfiles::syncFile(folder); !synced)
        return failed(synced);
    // The marker, written whole in one step, is the moment the new database
    // replaces the old: from then on whoever comes next finishes the moves.
    // It reaches the disk before any member is moved over an old one.
    const QString markerPath = dbfiles::installMarkerPath(targetDta);
    if (!faults::pass("write") || !textfile::writeSystemLines(markerPath, dbfiles::installMarkerLines(marker)))
        return failed(Status::ioError(QStringLiteral("Cannot write %1: %2").arg(markerPath, systemErrorText())));
    if (Status synced = dbfiles::syncFile(folder); !synced)
        return Status::ioError(
            synced.message() + QStringLiteral("\r\nThe new database is put in place when it is next opened."));
    if (Status finished = dbfiles::finishMarkedInstall(targetDta, marker); !finished)
        return Status::ioError(
            finished.message() + QStringLiteral("\r\nThe new database is put in place when it is next opened."));
    return Status::ok();
}

} // namespace qiv::building
