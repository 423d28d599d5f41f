// The databases a user can choose from: those of the three database roots and the sample beside the program.
#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace qiv::dblisting {

// The roots in the order they are listed; the number is the row's picture.
enum class Root { Databases = 1, SearchedDatabases = 2, ComputerDatabases = 3 };

struct RootFolder {
    Root root;
    QString folder; // without a final "/"
};

// The default folder for new databases (databasesFolder, as the settings
// hold it, with or without its final "/"), then the program's
// "SearchedDatabases" and "ComputerDatabases".
QList<RootFolder> databaseRoots(const QString &databasesFolder, const QString &programFolder);

// The .dta path of database `name` of a root: folder/name/name.dta (the
// existing file when its name differs only in case). Nothing is settled.
QString databasePath(const QString &rootFolder, const QString &name);

struct ListedDatabase {
    Root root = Root::Databases;
    QString name; // the subfolder's name
    QString dtaPath;
    // Last change of the .dta file (of the install marker while a cut-short
    // install keeps the .dta out of its place); invalid when it could not be
    // looked at.
    QDateTime changed;
    qint64 documents = 0; // whole records of the .pth file; -1 when it could not be read
};

struct DatabaseListing {
    QList<ListedDatabase> databases;
    // What could not be looked at (a root or a database's folder that could
    // not be listed, a file that could not be looked at or read), each in
    // words for the user: never taken for "no database".
    QStringList failures;
};

// Every database of the roots, root by root, each root's subfolders by name
// without regard to case: a subfolder counts when it holds its own
// name.dta, or the marker of an install that a kill or a failure cut short
// (the .dta may be out of its place until the install is finished, which the
// opening does). A root that does not exist adds nothing. The same name in
// two roots gives two entries. Nothing is created, changed or settled on
// disk.
DatabaseListing listDatabases(const QList<RootFolder> &roots);

// The sample database: programFolder/Sample.dta; it is offered when that
// file and its .wrd, .pth and .ctg siblings all exist.
QString samplePath(const QString &programFolder);
bool sampleAvailable(const QString &programFolder);

// Whether any of the files opening a database relies on (.dta, .wrd, .ctg,
// .dnf) is missing, as one listing of its folder shows (or the folder is
// gone). False where the opening says more: beside the marker of a
// cut-short install, which it finishes or refuses with the missing file
// named, and where the folder cannot be listed, which it says.
bool partsMissing(const QString &dtaPath);

} // namespace qiv::dblisting
