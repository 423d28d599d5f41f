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
#include "database/file_sharing.h"
#include "database/pending_install.h"
#include "platform/fault_point.h"
#include "platform/system_error.h"
#include "platform/text_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <optional>

#include <fcntl.h>
#include <unistd.h>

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

// Moves a built member beside the old database under its waiting name,
// shared as the member it replaces (as built, with nothing to be like), and
// writes it to the disk: a database its owner shared (chmod go+r N/N.*, or
// chgrp G and chmod g+r N/N.*) stays shared across a rebuild, whatever the
// builder's creation mask, and one kept private stays private.
Status moveToWait(const QString &built, const QString &waiting, const dbfiles::NewFileSharing &sharing)
{
    if (Status moved = dbfiles::moveFile(built, waiting); !moved)
        return moved;
    if (sharing.like) {
        const int fd = ::open(QFile::encodeName(waiting).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            return Status::ioError(QStringLiteral("Cannot open %1: %2").arg(waiting, systemErrorText()));
        const Status shared = sharing.shareTo(fd, waiting);
        ::close(fd);
        if (!shared)
            return shared;
    }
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
    // Each new member is shared as the one it replaces; one the old database
    // lacks as its .dta.
    const Result<std::optional<dbfiles::Sharing>> oldDta
        = dbfiles::sharingOf(spellings.value().placed(targetDta, Member::Dta));
    if (!oldDta)
        return oldDta.status();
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
        const Result<std::optional<dbfiles::Sharing>> sharing = dbfiles::sharingOf(placed);
        if (!sharing)
            return failed(sharing.status());
        const QString waiting = dbfiles::pendingMemberPath(targetDta, member);
        if (Status moved = moveToWait(dbfiles::canonicalMemberPath(builtDta, member), waiting,
                { targetDta, sharing.value() ? sharing.value() : oldDta.value() });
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
    if (Status stamped = dbfiles::writeStampFile(
            dbfiles::pendingStampPath(targetDta), stamp, dbfiles::sharedLike(targetDta, waitingDta));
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
