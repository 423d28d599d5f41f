// Finishing a database install that was cut short.
#include "database/pending_install.h"

#include "database/add_journal.h"
#include "database/add_journal_check.h"
#include "database/companion_path.h"
#include "database/database_lock.h"
#include "database/database_stamp.h"
#include "database/install_marker.h"
#include "database/member_identity.h"
#include "platform/fault_point.h"
#include "platform/folder_entries.h"
#include "platform/system_error.h"
#include "platform/text_file.h"
#include "platform/whole_file_reader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>

#include <algorithm>
#include <cstdio>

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

// The marker's lines, read with a cap: a file larger than any marker is none,
// and reading it whole could take more memory than there is.
Result<QStringList> readMarker(const QString &marker)
{
    WholeFileReader reader;
    switch (reader.read(marker, mostInstallMarkerBytes())) {
    case WholeFileReader::Outcome::Read:
        return textfile::systemLines(QByteArrayView(reader.data(), reader.size()));
    case WholeFileReader::Outcome::TooLarge:
        return Status::corruption(QStringLiteral("it is longer than an install's marker can be"));
    case WholeFileReader::Outcome::Failed:
        break;
    }
    return Status::ioError(QStringLiteral("Cannot read %1: %2").arg(marker, systemErrorText()));
}

QMutex g_finishing;

// Deletes the add journal when it was written for members an install
// replaced: one whose header names another install, or cannot say which.
Status dropReplacedJournal(const QString &dtaPath, quint64 install)
{
    const QString journal = addJournalPath(dtaPath);
    const Result<FileIdentity> file = lookAt(journal);
    if (!file || !file.value().exists())
        return file.status();
    if (file.value().regular) {
        WholeFileReader reader;
        switch (reader.read(journal, mostJournalBytes())) {
        case WholeFileReader::Outcome::Failed:
            return Status::ioError(QStringLiteral("Cannot read %1: %2").arg(journal, systemErrorText()));
        case WholeFileReader::Outcome::TooLarge:
            break;
        case WholeFileReader::Outcome::Read:
            const Result<AddStates> states = journalStates(QByteArrayView(reader.data(), reader.size()));
            if (states && states.value().before.install == install)
                return Status::ok();
            break;
        }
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
        if (!faults::pass("rename")
            || std::rename(QFile::encodeName(pending).constData(), QFile::encodeName(target).constData()) != 0)
            return Status::ioError(QStringLiteral("Cannot move %1 to %2: %3").arg(pending, target, systemErrorText()));
    }
    return Status::ok();
}

} // namespace

Status removeFile(const QString &path)
{
    if (!faults::pass("delete") || (::remove(QFile::encodeName(path).constData()) != 0 && errno != ENOENT))
        return Status::ioError(QStringLiteral("Cannot delete %1: %2").arg(path, systemErrorText()));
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

Status finishPendingInstall(const QString &dtaPath, int waitMs)
{
    if (dtaPath.isEmpty())
        return Status::ok();
    const QString marker = installMarkerPath(dtaPath);
    if (const Result<bool> there = isThere(marker); !there || !there.value())
        return there.status();
    // A marker seen under the writer lock has no live install of another
    // program behind it (a live one holds the lock).
    const WriterLock writer(dtaPath, waitMs);
    if (!writer)
        return writer.status();
    const Result<FileIdentity> file = lookAt(marker);
    if (!file || !file.value().exists())
        return file.status();
    const QMutexLocker lock(&g_finishing);
    const auto damaged = [&](const QString &why) {
        return Status::corruption(QStringLiteral("The install marker %1 is damaged: %2. The database is left as it is.")
                                      .arg(marker, why));
    };
    if (!file.value().regular)
        return damaged(QStringLiteral("it is not a file"));
    const Result<QStringList> lines = readMarker(marker);
    if (!lines)
        return lines.status().code() == Status::Code::Corruption ? damaged(lines.status().message()) : lines.status();
    const Result<CheckedMarker> checked = checkInstallMarker(lines.value(), dtaPath);
    if (!checked)
        return checked.status().code() == Status::Code::Corruption ? damaged(checked.status().message())
                                                                   : checked.status();
    if (!checked.value().done) {
        if (Status moved = moveMarkedMembers(dtaPath, checked.value().marker); !moved)
            return moved;
        // The members' renames reach the disk before the stamp's: a file
        // system that writes a folder's changes in any order (FAT, exFAT)
        // could otherwise keep the stamp's rename and lose a member's after
        // a power cut, and the stamp in place would vouch for a mixed set.
        if (Status synced = syncFile(folderOf(dtaPath)); !synced)
            return synced;
        // Last: the stamp in place says every member is moved and deleted.
        const QString stamp = pendingStampPath(dtaPath);
        const QString placed = stampPath(dtaPath);
        if (!faults::pass("rename")
            || std::rename(QFile::encodeName(stamp).constData(), QFile::encodeName(placed).constData()) != 0)
            return Status::ioError(QStringLiteral("Cannot move %1 to %2: %3").arg(stamp, placed, systemErrorText()));
    }
    // The renames reach the disk before the marker that would redo them goes.
    if (Status synced = syncFile(folderOf(dtaPath)); !synced)
        return synced;
    // An add journal beside a marker was written for the members now
    // replaced: replayed over the new ones it would corrupt them. One that
    // names the new install was written after it, over the new members: it
    // is taken back after this, never deleted.
    if (Status dropped = dropReplacedJournal(dtaPath, checked.value().marker.install); !dropped)
        return dropped;
    if (Status removed = removeFile(marker); !removed)
        return removed;
    return syncFile(folderOf(dtaPath));
}

} // namespace qiv::dbfiles
