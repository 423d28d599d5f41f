// Making and tidying the program's database folders.
#include "shell/database_folders.h"

#include "building/staged_database.h"
#include "database/database_lock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace qiv::dbfolders {

namespace {

QString canonical(const QString &path)
{
    // Qt gives an empty string for a path that does not exist, so such a folder never matches a
    // root.
    return QFileInfo(path).canonicalFilePath();
}

} // namespace

QStringList databaseRoots(const QString &programFolder)
{
    // The first two roots are the ones makeStartFolders makes, so their order here matters.
    return { programFolder + QStringLiteral("/Databases"), programFolder + QStringLiteral("/SearchedDatabases"),
        programFolder + QStringLiteral("/ComputerDatabases") };
}

void makeStartFolders(const QString &programFolder)
{
    const QStringList roots = databaseRoots(programFolder);
    QDir().mkpath(roots.at(0));
    QDir().mkpath(roots.at(1));
}

QStringList removeEmptyDatabaseFolders(const QString &databasesFolder, const QString &programFolder)
{
    QStringList removed;
    if (databasesFolder.isEmpty())
        return removed;
    const QFileInfo folderInfo(databasesFolder);
    // Links are refused before canonicalising, so a link that points at a root is never treated as
    // that root.
    if (folderInfo.isSymLink() || !folderInfo.isDir())
        return removed;
    const QString folder = canonical(databasesFolder);
    bool isRoot = false;
    for (const QString &root : databaseRoots(programFolder))
        isRoot = isRoot || (!folder.isEmpty() && canonical(root) == folder && !QFileInfo(root).isSymLink());
    if (!isRoot)
        return removed;
    const QDir dir(folder);
    const QFileInfoList subfolders = dir.entryInfoList(
        QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &sub : subfolders) {
        // A folder whose databases are gone may still hold their lock files
        // and a dead build's staging folder; they go when no program holds them.
        const QDir inside(sub.absoluteFilePath());
        const QStringList files = inside.entryList(QDir::Files | QDir::Hidden | QDir::System);
        // An empty file list also passes this test, so an empty subfolder gets the same staging
        // cleanup.
        if (std::ranges::all_of(files, dbfiles::isLockFileName)) {
            // Staging folders go before the lock files, and a lock still held stays, which keeps
            // rmdir below from removing the folder.
            building::removeLeftStagingFolders(inside.path(), QString());
            for (const QString &file : files)
                (void)dbfiles::removeUnusedLockFile(inside.filePath(file));
        }
        // rmdir removes only a folder that holds nothing at all.
        if (dir.rmdir(sub.fileName()))
            removed.append(sub.absoluteFilePath());
    }
    return removed;
}

bool removeWorkFolder(const QString &workFolder)
{
    if (workFolder.isEmpty())
        return false;
    const QFileInfo info(workFolder);
    if (info.isSymLink() || !info.isDir())
        return !info.exists() && !info.isSymLink();
    QDir dir(workFolder);
    // Only files are listed, so any subfolder stays and makes the rmdir below fail.
    for (const QFileInfo &entry : dir.entryInfoList(QDir::Files | QDir::System | QDir::Hidden)) {
        if (entry.isSymLink() || entry.isFile())
            QFile::remove(entry.absoluteFilePath());
    }
    // rmdir fails when anything is left, such as a subfolder or a file that could not be removed.
    return QDir().rmdir(workFolder);
}

} // namespace qiv::dbfolders
