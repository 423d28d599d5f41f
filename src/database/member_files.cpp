// The one resolver used by every open, delete and copy of a database's files.
#include "database/member_files.h"

#include "database/add_journal.h"
#include "database/database_stamp.h"
#include "database/members_vouched.h"
#include "database/member_identity.h"
#include "database/pending_install.h"
#include "platform/folder_entries.h"
#include "platform/system_error.h"
#include "text_engine/string_helpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <utility>

#include <sys/stat.h>
#include <unistd.h>

namespace qiv::dbfiles {

QString canonicalExtension(Member member)
{
    switch (member) {
    case Member::Dta: return QStringLiteral("dta");
    case Member::Wrd: return QStringLiteral("wrd");
    case Member::Pth: return QStringLiteral("pth");
    case Member::Dnf: return QStringLiteral("DNF");
    case Member::Dtg: return QStringLiteral("DTG");
    case Member::Rcs: return QStringLiteral("RCS");
    case Member::Ctg: return QStringLiteral("CTG");
    }
    return {};
}

bool isMemberName(QStringView fileName, QStringView baseName, Member member)
{
    const QString extension = canonicalExtension(member);
    return fileName.size() == baseName.size() + 1 + extension.size() && fileName.startsWith(baseName)
        && fileName[baseName.size()] == u'.'
        && fileName.sliced(baseName.size() + 1).compare(extension, Qt::CaseInsensitive) == 0;
}

QString baseNameOf(const QString &dtaPath)
{
    const QString name = QFileInfo(dtaPath).fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? name : name.left(dot);
}

Result<FoundMembers> findMembers(const QString &dtaPath)
{
    const QFileInfo dta(dtaPath);
    const QString folder = dta.path();
    const auto failed = [&](int error) {
        const QString why = QStringLiteral("Cannot list the folder %1: %2").arg(folder, systemErrorText(error));
        // A folder that is not there holds no member: that is known.
        return error == ENOENT || error == ENOTDIR ? Status::notFound(why) : Status::ioError(why);
    };
    // A folder that is not there (a database not built yet) fails the
    // listing with ENOENT: known, not an error.
    const folderentries::Listing listing = folderentries::list(folder);
    if (listing.error != 0)
        return failed(listing.error);
    const QString base = baseNameOf(dtaPath);
    QStringList names;
    QSet<QString> folders;
    for (const folderentries::Entry &entry : listing.entries) {
        names.append(entry.name);
        if (entry.folder)
            folders.insert(entry.name);
    }
    // The same folder gives the same members whatever order it lists in.
    names.sort();
    FoundMembers found;
    const auto listed = [&](const QString &companion) {
        return std::binary_search(names.cbegin(), names.cend(), QFileInfo(companion).fileName());
    };
    found.installMarker = listed(installMarkerPath(dtaPath));
    found.addJournal = listed(addJournalPath(dtaPath));
    found.stamp = listed(stampPath(dtaPath));
    found.earlierStamp = listed(earlierStampPath(dtaPath));
    for (Member m : kAllMembers) {
        const QString canonical = base + u'.' + canonicalExtension(m);
        QString name;
        if (names.contains(canonical)) {
            name = canonical;
        } else {
            for (const QString &candidate : std::as_const(names))
                if (isMemberName(candidate, base, m)) {
                    name = candidate;
                    break;
                }
        }
        if (!name.isEmpty()) {
            found.paths[std::size_t(m)] = dta.dir().filePath(name);
            found.folders[std::size_t(m)] = folders.contains(name);
        }
    }
    return found;
}

namespace {

// The failure in other words: damage stays damage (a build replaces what it
// damaged), anything else an I/O error.
Status sameKind(const Status &failure, const QString &words)
{
    return failure.code() == Status::Code::Corruption ? Status::corruption(words) : Status::ioError(words);
}

} // namespace

Status settleLeftovers(const QString &dtaPath, int waitMs)
{
    const auto cannotLook = [](const Status &why) {
        return Status::ioError(
            QStringLiteral("what a cut-short build or add may have left beside it could not be looked at: %1")
                .arg(why.message()));
    };
    const Result<bool> installing = installPending(dtaPath);
    if (!installing)
        return cannotLook(installing.status());
    // The install's settle says what it could not do, and what that leaves.
    if (installing.value())
        if (Status finished = finishPendingInstall(dtaPath, waitMs); !finished)
            return finished;
    const Result<bool> adding = addInterrupted(dtaPath);
    if (!adding)
        return cannotLook(adding.status());
    if (adding.value())
        if (Status undone = undoInterruptedAdd(dtaPath, waitMs); !undone)
            return sameKind(undone,
                QStringLiteral("the record a cut-short add left beside it could not be obeyed or set aside.\r\n%1")
                    .arg(undone.message()));
    return Status::ok();
}

Status cannotBeRead(const QString &dtaPath, const Status &unsettled)
{
    return Status::ioError(QStringLiteral("The database %1 cannot be read: %2").arg(dtaPath, unsettled.message()));
}

Status settleDatabase(const QString &dtaPath, int waitMs)
{
    const Status settled = settleLeftovers(dtaPath, waitMs);
    return settled ? settled : cannotBeRead(dtaPath, settled);
}

Result<bool> leftBehind(const QString &dtaPath)
{
    const Result<bool> installing = installPending(dtaPath);
    if (!installing || installing.value())
        return installing;
    return addInterrupted(dtaPath);
}

Result<bool> leftoversAreOver(const QString &dtaPath)
{
    const Result<bool> marker = installMarkerIsOver(dtaPath);
    if (!marker || !marker.value())
        return marker;
    return addJournalIsOver(dtaPath);
}

void stampWhenFree(const QString &dtaPath)
{
    const WriterLock writer(dtaPath, 0);
    if (!writer || leftBehind(dtaPath).valueOr(true))
        return;
    // An earlier version's hidden stamp goes on in its place, its history
    // with it, or goes where the one in its place speaks.
    if (const Result<bool> earlier = isThere(earlierStampPath(dtaPath)); !earlier || earlier.value()) {
        if (earlier)
            (void)moveEarlierStamp(dtaPath);
        return;
    }
    const Result<bool> there = isThere(stampPath(dtaPath));
    if (!there || there.value())
        return;
    // Only a database that is there, and only its owner's: a reader makes no
    // file for one that is not, and a stamp another user made could be one
    // the owner cannot replace (a sticky folder) or read.
    const Result<QString> dta = findMemberPath(dtaPath, Member::Dta);
    struct stat st {};
    if (dta && ::lstat(QFile::encodeName(dta.value()).constData(), &st) == 0 && S_ISREG(st.st_mode)
        && st.st_uid == ::geteuid())
        (void)ensureStamp(dtaPath);
}

void settleWhenFree(const QString &dtaPath)
{
    if (leftBehind(dtaPath).valueOr(true))
        (void)settleDatabase(dtaPath, 0);
}

Result<QString> findMemberPath(const QString &dtaPath, Member member)
{
    const QString canonical = mdlStrings::ChangeExtension(dtaPath, canonicalExtension(member));
    // The canonical spelling comes first in a listing too: when it is there,
    // the folder need not be listed.
    if (const Result<FileIdentity> exact = lookAt(canonical); exact && exact.value().exists())
        return canonical;
    const Result<FoundMembers> found = findMembers(dtaPath);
    if (!found)
        return found.status().code() == Status::Code::NotFound ? Result<QString>(canonical) : found.status();
    return found.value().has(member) ? found.value().of(member) : canonical;
}

QString memberPathAsIs(const QString &dtaPath, Member member)
{
    return findMemberPath(dtaPath, member).valueOr(mdlStrings::ChangeExtension(dtaPath, canonicalExtension(member)));
}

QString memberPath(const QString &dtaPath, Member member)
{
    settleWhenFree(dtaPath);
    return memberPathAsIs(dtaPath, member);
}

Result<QStringList> existingMembers(const QString &dtaPath)
{
    settleWhenFree(dtaPath);
    const Result<FoundMembers> found = findMembers(dtaPath);
    if (!found)
        return found.status().code() == Status::Code::NotFound ? Result<QStringList>(QStringList()) : found.status();
    QStringList existing;
    for (Member m : kAllMembers)
        if (found.value().has(m) && !found.value().isFolder(m))
            existing.append(found.value().of(m));
    return existing;
}

Result<QStringList> databaseFiles(const QString &dtaPath)
{
    Result<QStringList> files = existingMembers(dtaPath);
    if (!files)
        return files;
    const Result<FileIdentity> stamp = lookAt(stampPath(dtaPath));
    if (!stamp)
        return stamp.status();
    QStringList all = std::move(files).value();
    if (stamp.value().regular)
        all.append(stampPath(dtaPath));
    return all;
}

} // namespace qiv::dbfiles
