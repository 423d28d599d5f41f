// The program's database roots, made at start-up and rid of empty database folders at exit.
#pragma once

#include <QString>
#include <QStringList>

namespace qiv::dbfolders {

// "Databases", "SearchedDatabases" and "ComputerDatabases" in the program's
// folder: the only folders whose subfolders the program creates as databases.
QStringList databaseRoots(const QString &programFolder);

// Makes "Databases" and "SearchedDatabases" when they are missing.
void makeStartFolders(const QString &programFolder);

// Removes every empty subfolder of databasesFolder, in name order, when
// databasesFolder is one of the program's database roots; any other folder
// (one the user chose, the program's folder itself) is left alone. A
// subfolder holding anything, and a link, stays; the lock files of databases
// that are gone and a dead build's staging folder count as nothing, and go
// with it when no program holds them. Returns the folders removed.
QStringList removeEmptyDatabaseFolders(const QString &databasesFolder, const QString &programFolder);

// Deletes the plain files directly in the work folder, then the folder when
// it is empty; links are removed, never followed. Returns whether the folder is gone.
bool removeWorkFolder(const QString &workFolder);

} // namespace qiv::dbfolders
