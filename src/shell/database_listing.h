// The databases a user can choose from: those of the three database roots and the sample beside the program.
#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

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
// existing file when its name differs only in case).
QString databasePath(const QString &rootFolder, const QString &name);

struct ListedDatabase {
    Root root = Root::Databases;
    QString name; // the subfolder's name
    QString dtaPath;
    QDateTime changed; // last change of the .dta file
    qint64 documents = 0; // whole records of the .pth file
};

// Every database of the roots, root by root, each root's subfolders by name
// without regard to case: a subfolder counts when it holds its own
// name.dta. A root that does not exist adds nothing. The same name in two
// roots gives two entries. Nothing is created or changed on disk.
QList<ListedDatabase> listDatabases(const QList<RootFolder> &roots);

// The sample database: programFolder/Sample.dta; it is offered when that
// file and its .wrd, .pth and .ctg siblings all exist.
QString samplePath(const QString &programFolder);
bool sampleAvailable(const QString &programFolder);

// Whether any of the files opening a database relies on (.dta, .wrd, .ctg,
// .dnf) is missing.
bool partsMissing(const QString &dtaPath);

} // namespace qiv::dblisting
