// Listing the databases of the roots without touching them.
#include "shell/database_listing.h"

#include "database/member_files.h"
#include "database/member_identity.h"
#include "database/path_record.h"
#include "database/pending_install.h"
#include "database/record_file.h"
#include "platform/folder_entries.h"
#include "platform/system_error.h"

#include <QFileInfo>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace qiv::dblisting {

namespace {

QString withoutFinalSlash(QString folder)
{
    while (folder.size() > 1 && folder.endsWith(u'/'))
        folder.chop(1);
    return folder;
}

QString cannotList(const QString &folder, int error)
{
    return u"Cannot list the folder %1: %2"_s.arg(folder, systemErrorText(error));
}

// Name order as the user's file manager shows it, ties broken exactly so the
// order never depends on the file system. Hidden folders are not databases.
QStringList subfolderNames(const QString &folder, QStringList &failures)
{
    const folderentries::Listing listing = folderentries::list(folder);
    // A root that is not there holds no database; one that cannot be listed
    // may hold some, and the user is told.
    if (listing.error != 0 && listing.error != ENOENT && listing.error != ENOTDIR)
        failures.append(cannotList(folder, listing.error));
    QStringList names;
    for (const folderentries::Entry &entry : listing.entries)
        if (entry.folder && !entry.name.startsWith(u'.'))
            names.append(entry.name);
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        const int folded = a.compare(b, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a < b;
    });
    return names;
}

// Counted from the file's size, so that a listing never creates a missing
// file: a database without one has none; -1 when it cannot be read.
qint64 documentCount(const dbfiles::FoundMembers &found, QStringList &failures)
{
    if (!found.has(dbfiles::Member::Pth))
        return 0;
    RecordFile paths(found.of(dbfiles::Member::Pth), PathRecord::kLength);
    if (const Status opened = paths.open(RecordFile::Access::ReadExisting); !opened) {
        if (opened.code() == Status::Code::NotFound)
            return 0;
        failures.append(opened.message());
        return -1;
    }
    return paths.recordCount();
}

// The last change of the file, or an invalid time when it cannot be looked at.
QDateTime lastChange(const QString &path, QStringList &failures)
{
    const Result<dbfiles::FileIdentity> file = dbfiles::lookAt(path);
    if (!file) {
        failures.append(file.status().message());
        return {};
    }
    return QDateTime::fromMSecsSinceEpoch(file.value().modified / 1000000);
}

} // namespace

QList<RootFolder> databaseRoots(const QString &databasesFolder, const QString &programFolder)
{
    return { { Root::Databases, withoutFinalSlash(databasesFolder) },
        { Root::SearchedDatabases, programFolder + u"/SearchedDatabases"_s },
        { Root::ComputerDatabases, programFolder + u"/ComputerDatabases"_s } };
}

QString databasePath(const QString &rootFolder, const QString &name)
{
    return dbfiles::memberPathAsIs(rootFolder + u'/' + name + u'/' + name + u".dta"_s, dbfiles::Member::Dta);
}

DatabaseListing listDatabases(const QList<RootFolder> &roots)
{
    DatabaseListing listing;
    for (const RootFolder &root : roots) {
        if (root.folder.isEmpty())
            continue;
        for (const QString &name : subfolderNames(root.folder, listing.failures)) {
            const QString canonical = root.folder + u'/' + name + u'/' + name + u".dta"_s;
            // One listing of the folder, without settling anything: what a
            // cut-short install left is the opening's to finish or refuse.
            const Result<dbfiles::FoundMembers> found = dbfiles::findMembers(canonical);
            if (!found) {
                if (found.status().code() != Status::Code::NotFound)
                    listing.failures.append(found.status().message());
                continue;
            }
            const dbfiles::FoundMembers &members = found.value();
            const bool dta = members.has(dbfiles::Member::Dta) && !members.isFolder(dbfiles::Member::Dta);
            // A killed install may have left the .dta out of its place: the
            // marker beside the members makes the folder a database still.
            if (!dta && !members.installMarker)
                continue;
            const QString path = dta ? members.of(dbfiles::Member::Dta) : canonical;
            listing.databases.append({ root.root, name, path,
                lastChange(dta ? path : dbfiles::installMarkerPath(canonical), listing.failures),
                documentCount(members, listing.failures) });
        }
    }
    return listing;
}

QString samplePath(const QString &programFolder)
{
    return programFolder + u"/Sample.dta"_s;
}

bool sampleAvailable(const QString &programFolder)
{
    const QString dta = samplePath(programFolder);
    return std::ranges::all_of(std::initializer_list<dbfiles::Member> { dbfiles::Member::Dta, dbfiles::Member::Wrd,
                                   dbfiles::Member::Pth, dbfiles::Member::Ctg },
        [&](dbfiles::Member m) { return QFileInfo(dbfiles::memberPath(dta, m)).isFile(); });
}

bool partsMissing(const QString &dtaPath)
{
    const Result<dbfiles::FoundMembers> found = dbfiles::findMembers(dtaPath);
    // The opening says why a folder cannot be listed, and finishes a
    // cut-short install or says which of its files is missing.
    if (!found)
        return found.status().code() == Status::Code::NotFound;
    if (found.value().installMarker)
        return false;
    return std::ranges::any_of(std::initializer_list<dbfiles::Member> { dbfiles::Member::Dta, dbfiles::Member::Wrd,
                                   dbfiles::Member::Ctg, dbfiles::Member::Dnf },
        [&](dbfiles::Member m) { return !found.value().has(m) || found.value().isFolder(m); });
}

} // namespace qiv::dblisting
