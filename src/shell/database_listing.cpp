// Listing the databases of the roots without touching them.
#include "shell/database_listing.h"

#include "database/member_files.h"
#include "database/path_record.h"
#include "database/record_file.h"

#include <QDir>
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

// Name order as the user's file manager shows it, ties broken exactly so the
// order never depends on the file system.
QStringList subfolderNames(const QString &folder)
{
    QStringList names = QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        const int folded = a.compare(b, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a < b;
    });
    return names;
}

// Counted from the file's size, so that a listing never creates a missing file.
qint64 documentCount(const QString &dtaPath)
{
    RecordFile paths(dbfiles::memberPath(dtaPath, dbfiles::Member::Pth), PathRecord::kLength);
    if (!paths.open(RecordFile::Access::ReadExisting).isOk())
        return 0;
    return paths.recordCount();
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
    return dbfiles::memberPath(rootFolder + u'/' + name + u'/' + name + u".dta"_s, dbfiles::Member::Dta);
}

QList<ListedDatabase> listDatabases(const QList<RootFolder> &roots)
{
    QList<ListedDatabase> found;
    for (const RootFolder &root : roots) {
        if (root.folder.isEmpty() || !QFileInfo(root.folder).isDir())
            continue;
        for (const QString &name : subfolderNames(root.folder)) {
            const QString dta = databasePath(root.folder, name);
            const QFileInfo info(dta);
            if (!info.isFile())
                continue;
            found.append({ root.root, name, dta, info.lastModified(), documentCount(dta) });
        }
    }
    return found;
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
    return std::ranges::any_of(std::initializer_list<dbfiles::Member> { dbfiles::Member::Dta, dbfiles::Member::Wrd,
                                   dbfiles::Member::Ctg, dbfiles::Member::Dnf },
        [&](dbfiles::Member m) { return !QFileInfo(dbfiles::memberPath(dtaPath, m)).isFile(); });
}

} // namespace qiv::dblisting
