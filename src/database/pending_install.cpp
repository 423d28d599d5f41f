// Finishing a database install that was cut short.
#include "database/pending_install.h"

#include "database/add_journal.h"
#include "database/add_journal_check.h"
#include "database/add_journal_format.h"
#include "database/companion_file.h"
#include "database/companion_path.h"
#include "database/database_lock.h"
#include "database/database_stamp.h"
#include "database/install_marker.h"
#include "database/member_identity.h"
#include "database/set_aside.h"
#include "platform/fault_point.h"
#include "platform/folder_entries.h"
#include "platform/system_error.h"
#include "platform/user_notifier.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>

#include <algorithm>
#include <cstdio>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qiv::dbfiles {
namespace {

QFileInfo dtaInfo(const QString &dtaPath)
{
    // The name is what is left of the last element once its extension goes.
    const QFileInfo info(dtaPath);
    const QString name = info.fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    return QFileInfo(info.dir(), dot < 0 ? name : name.left(dot));
}

QString folderOf(const QString &dtaPath)
{
    return dtaInfo(dtaPath).absolutePath();
}

QMutex g_finishing;

// The install number of the state an add journal was begun on; nothing when
// the journal cannot say (damaged, or no journal at all).
std::optional<quint64> journalInstall(const QByteArray &journal)
{
    if (isAddJournal(journal)) {
        const Result<AddJournalContent> content = decodeAddJournal(journal);
        return content ? std::optional<quint64>(content.value().states.before.install) : std::nullopt;
    }
    const Result<AddStates> states = journalStates(journal);
    return states ? std::optional<quint64>(states.value().before.install) : std::nullopt;
}

// Deletes the add journal when it was written for members an install
// replaced: one whose header names another install, or cannot say which.
Status dropReplacedJournal(const QString &dtaPath, quint64 install)
{
    const QString journal = addJournalPath(dtaPath);
    const Result<FileIdentity> file = lookAt(journal);
    if (!file || !file.value().exists())
        return file.status();
    if (file.value().regular) {
        const Result<QByteArray> bytes = readCompanion(
            journal, std::max(mostAddJournalBytes(), mostJournalBytes()), QStringLiteral("an add's journal"));
        if (!bytes && bytes.status().code() != Status::Code::Corruption)
            return bytes.status();
        if (bytes && journalInstall(bytes.value()) == install)
            return Status::ok();
    }
    return removeFile(journal);
}

// Deletes the old spellings of each member and the members the new database
// lacks, and moves each waiting member into its place. Each step may be done
// again.
Status moveMarkedMembers(const QString &dtaPath, const InstallMarker &marker)
{
    const Result<MemberSpellings> spellings = memberSpellings(dtaPath);
    if (!spellings)
        return spellings.status();
    for (const MarkedMember &m : marker.members) {
        const QString target = canonicalMemberPath(dtaPath, m.member);
        for (const QString &old : spellings.value().of(m.member))
            if (old != target || m.gone)
                if (Status removed = removeFile(old); !removed)
                    return removed;
        if (m.gone)
            continue;
        const QString pending = pendingMemberPath(dtaPath, m.member);
        const Result<bool> waiting = isThere(pending);
        if (!waiting)
            return waiting.status();
        if (!waiting.value())
            continue; // moved already
        // rename(2) puts the new member in the old one's place in one step.
        if (Status moved = moveFile(pending, target); !moved)
            return moved;
    }
    return Status::ok();
}

// The new database's stamp into its place: the one that waited, or, where a
// power cut took it (a rename over a file is two writes on exFAT), the same
// state written anew from the marker over the members it names.
Status placeNewStamp(const QString &dtaPath, const InstallMarker &marker)
{
    const QString waiting = pendingStampPath(dtaPath);
    const Result<StampFile> stamp = readStampFile(waiting);
    if (!stamp && stamp.status().code() != Status::Code::Corruption)
        return stamp.status();
    if (Status free = stampPlaceIsFree(stampPath(dtaPath)); !free)
        return free;
    if (stamp && stamp.value().now == marker.newStamp().now)
        return moveFile(waiting, stampPath(dtaPath));
    StampFile made = marker.newStamp();
    made.print = StampPrint {}; // of the new members, in place now
    if (Status written = writeStamp(dtaPath, made); !written)
        return written;
    return removeFile(waiting);
}

// A marker of other members is moved out of the way with the new members
// and stamp that waited with it, and said: the database in place is read.
Status setAsideInstall(const QString &dtaPath, const QString &why)
{
    QStringList files { installMarkerPath(dtaPath) };
    for (Member member : kAllMembers)
        files.append(pendingMemberPath(dtaPath, member));
    files.append(pendingStampPath(dtaPath));
    const Result<QString> aside = setAside(files);
    Status moved = aside.status();
    if (moved)
        moved = syncFile(folderOf(dtaPath));
    // why says what was found, which may be no copy at all.
    const QString text = QStringLiteral("A new version of the database %1, which a build was putting in its place when "
                                        "it was cut short, was not put in place: %2. The database is read as it is. "
                                        "Build it again to make it anew.")
                             .arg(dtaPath, why);
    if (moved)
        tellUser(text + QStringLiteral("\r\nWhat the build made is kept in %1.").arg(aside.value()),
            QStringLiteral("Database"), QStringLiteral("Build not put in place"));
    else
        // A reader that may not write reads the database beside it all the same.
        tellUserOnce(installMarkerPath(dtaPath) + u'\n' + why,
            text + QStringLiteral("\r\nWhat the build left could not be moved aside: %1").arg(moved.message()),
            QStringLiteral("Database"), QStringLiteral("Build not put in place"));
    return Status::ok();
}

} // namespace

Status removeFile(const QString &path)
{
    if (!faults::pass("delete") || (::remove(QFile::encodeName(path).constData()) != 0 && errno != ENOENT))
        return Status::ioError(QStringLiteral("Cannot delete %1: %2").arg(path, systemErrorText()));
    return Status::ok();
}

Status moveFile(const QString &from, const QString &to)
{
    if (!faults::pass("rename") || std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        return Status::ioError(QStringLiteral("Cannot move %1 to %2: %3").arg(from, to, systemErrorText()));
    return Status::ok();
}

Status syncFile(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    const bool synced = fd >= 0 && faults::pass("sync") && ::fsync(fd) == 0;
    const int failure = errno;
    if (fd >= 0)
        ::close(fd);
    if (!synced)
        return Status::ioError(QStringLiteral("Cannot write %1 to the disk: %2").arg(path, systemErrorText(failure)));
    return Status::ok();
}

Result<bool> installPending(const QString &dtaPath)
{
    if (dtaPath.isEmpty())
        return false;
    return isThere(installMarkerPath(dtaPath));
}

void removeLeftTemporaries(const QString &dtaPath)
{
    const QFileInfo base = dtaInfo(dtaPath);
    const QDir dir = base.dir();
    QStringList prefixes;
    for (const char *suffix : { ".install-", ".add-", ".stamp-", ".stamp.new-" })
        prefixes.append(QStringLiteral("..") + base.fileName() + QLatin1String(suffix));
    // The stamp in its place, a visible file, is written through a hidden one.
    prefixes.append(u'.' + QFileInfo(stampPath(dtaPath)).fileName() + u'-');
    QStringList patterns;
    for (const QString &prefix : prefixes)
        patterns.append(prefix + u'*');
    for (const QString &entry : dir.entryList(patterns, QDir::Files | QDir::System | QDir::Hidden))
        if (std::any_of(prefixes.cbegin(), prefixes.cend(), [&](const QString &p) { return entry.startsWith(p); }))
            ::unlink(QFile::encodeName(dir.filePath(entry)).constData());
}

QString canonicalMemberPath(const QString &dtaPath, Member member)
{
    const QFileInfo base = dtaInfo(dtaPath);
    return base.dir().filePath(base.fileName() + u'.' + canonicalExtension(member));
}

QString installMarkerPath(const QString &dtaPath)
{
    return companionPath(dtaPath, QStringLiteral("install"));
}

QString pendingMemberPath(const QString &dtaPath, Member member)
{
    const QFileInfo base = dtaInfo(dtaPath);
    return base.dir().filePath(u'.' + base.fileName() + u'.' + canonicalExtension(member) + QStringLiteral(".new"));
}

Result<MemberSpellings> memberSpellings(const QString &dtaPath)
{
    const QFileInfo base = dtaInfo(dtaPath);
    const QDir dir = base.dir();
    // A folder that cannot be listed to its end may hide a spelling that
    // would stay beside the new member.
    const folderentries::Listing listing = folderentries::list(dir.path());
    if (listing.error != 0)
        return Status::ioError(
            QStringLiteral("Cannot list the folder %1: %2").arg(dir.path(), systemErrorText(listing.error)));
    MemberSpellings found;
    for (Member member : kAllMembers) {
        for (const folderentries::Entry &entry : listing.entries)
            if (!entry.folder && isMemberName(entry.name, base.fileName(), member))
                found.paths[std::size_t(member)].append(dir.filePath(entry.name));
    }
    return found;
}

QString MemberSpellings::placed(const QString &dtaPath, Member member) const
{
    const QString canonical = canonicalMemberPath(dtaPath, member);
    return of(member).contains(canonical) ? canonical : of(member).value(0);
}

Status finishMarkedInstall(const QString &dtaPath, const InstallMarker &marker)
{
    const Result<StampFile> placed = readStampOrNone(dtaPath);
    if (!placed)
        return placed.status();
    // The stamp moves last: once it names the new install, every member is in place.
    if (placed.value().now.install != marker.install) {
        if (Status moved = moveMarkedMembers(dtaPath, marker); !moved)
            return moved;
        // The members' renames reach the disk before the stamp's: a file
        // system that writes a folder's changes in any order (FAT, exFAT)
        // could otherwise keep the stamp's rename and lose a member's after
        // a power cut, and the stamp in place would vouch for a mixed set.
        if (Status synced = syncFile(folderOf(dtaPath)); !synced)
            return synced;
        if (Status stamped = placeNewStamp(dtaPath, marker); !stamped)
            return stamped;
    }
    // An earlier version's hidden stamp is of the members just replaced.
    if (Status moved = moveEarlierStamp(dtaPath); !moved)
        return moved;
    // The renames reach the disk before the marker that would redo them goes.
    if (Status synced = syncFile(folderOf(dtaPath)); !synced)
        return synced;
    // An add journal beside a marker was written for the members now
    // replaced: replayed over the new ones it would corrupt them. One that
    // names the new install was written after it, over the new members: it
    // is taken back after this, never deleted.
    if (Status dropped = dropReplacedJournal(dtaPath, marker.install); !dropped)
        return dropped;
    if (Status removed = removeFile(installMarkerPath(dtaPath)); !removed)
        return removed;
    return syncFile(folderOf(dtaPath));
}

Result<bool> installMarkerIsOver(const QString &dtaPath)
{
    const QString marker = installMarkerPath(dtaPath);
    const Result<FileIdentity> file = lookAt(marker);
    if (!file)
        return file.status();
    if (!file.value().exists())
        return true;
    if (!file.value().regular)
        return false;
    const Result<QStringList> lines = readInstallMarker(marker);
    if (!lines)
        return lines.status().code() == Status::Code::Corruption ? Result<bool>(false) : lines.status();
    const Result<CheckedMarker> checked = checkInstallMarker(lines.value(), dtaPath);
    if (!checked)
        return checked.status().code() == Status::Code::Corruption ? Result<bool>(false) : checked.status();
    // Another copy's members are whole as they are, and so are the new ones
    // once every one is in place: only the renames of the stamp, the marker's
    // deletion and the like are left, which a reader that may not write
    // leaves for its owner.
    const MembersHold hold = checked.value().members.hold;
    return hold == MembersHold::AnotherCopy || hold == MembersHold::New;
}

Status finishPendingInstall(const QString &dtaPath, int waitMs)
{
    if (dtaPath.isEmpty())
        return Status::ok();
    const QString marker = installMarkerPath(dtaPath);
    if (const Result<bool> there = isThere(marker); !there || !there.value())
        return there.status();
    // What could not be done is said as what it leaves; damage stays damage.
    const auto notPlaced = [](const Status &why) {
        const QString words = QStringLiteral("the new database a cut-short build left beside it could not be put in "
                                             "place or set aside.\r\n%1")
                                  .arg(why.message());
        return why.code() == Status::Code::Corruption ? Status::corruption(words) : Status::ioError(words);
    };
    // A marker seen under the writer lock has no live install of another
    // program behind it (a live one holds the lock).
    const WriterLock writer(dtaPath, waitMs);
    if (!writer)
        return notPlaced(writer.status());
    const Result<FileIdentity> file = lookAt(marker);
    if (!file || !file.value().exists())
        return file ? Status::ok() : notPlaced(file.status());
    const QMutexLocker lock(&g_finishing);
    const auto damaged = [&](const QString &why) {
        return notPlaced(Status::corruption(
            QStringLiteral("The install marker %1 is damaged: %2. The database is left as it is.").arg(marker, why)));
    };
    if (!file.value().regular)
        return damaged(QStringLiteral("it is not a file"));
    const Result<QStringList> lines = readInstallMarker(marker);
    if (!lines)
        return lines.status().code() == Status::Code::Corruption ? damaged(lines.status().message())
                                                                 : notPlaced(lines.status());
    const Result<CheckedMarker> checked = checkInstallMarker(lines.value(), dtaPath);
    if (!checked)
        return checked.status().code() == Status::Code::Corruption ? damaged(checked.status().message())
                                                                   : notPlaced(checked.status());
    const MembersJudged &held = checked.value().members;
    switch (held.hold) {
    case MembersHold::AnotherCopy:
        return setAsideInstall(dtaPath, held.why);
    case MembersHold::Damaged:
        return notPlaced(Status::corruption(
            QStringLiteral("The database %1 is damaged: %2. A build was putting a new version of it in place when it "
                           "was cut short, and Qiv finishes that only over files that are whole; what the build left "
                           "is kept beside it (%3). Build the database again to mend it: documents added to it from "
                           "outside its folder are then left out, and can be added again. Or, to keep every document, "
                           "put back the database's folder whole from a backup, hidden files too, or a whole copy of "
                           "the database taken while nothing ran: Qiv then reads that copy, and sets aside what the "
                           "build left, if it is still there.")
                .arg(dtaPath, held.why, marker)));
    case MembersHold::Old:
    case MembersHold::New:
    case MembersHold::PartWay:
        break;
    }
    // Once every member is the new one, the database is whole as it is, new:
    // what could not be done is no reason to say otherwise.
    const auto notFinished = [&](const Status &why) {
        if (held.hold != MembersHold::New)
            return notPlaced(why);
        return Status::ioError(QStringLiteral("the new database a cut-short build left beside it is in place, every "
                                              "member of it, and whole; only the last steps of its install (its new "
                                              "stamp put in place, its marker deleted) could not be done.\r\n%1\r\n"
                                              "The next program that may write the database's folder does them.")
                                   .arg(why.message()));
    };
    for (Member member : checked.value().movedAlready)
        if (Status removed = removeFile(pendingMemberPath(dtaPath, member)); !removed)
            return notFinished(removed);
    if (Status done = finishMarkedInstall(dtaPath, checked.value().marker); !done)
        return notFinished(done);
    return Status::ok();
}

} // namespace qiv::dbfiles
