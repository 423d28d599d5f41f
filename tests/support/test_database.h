// Small databases for tests, written through the record layer from a short description.
#pragma once

#include "database/member_files.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <initializer_list>

namespace qiv::test {

struct TestKeyword {
    QString word;
    double count = 1;
};

struct TestDocument {
    QString path;
    QList<TestKeyword> keywords;
    double categoryId = 0;
    double sourceId = 0;
    double date = 0;
    QString classification = QStringLiteral("1");
    QString dates; // the Dates field; blanks when empty
    QString topics; // the Topics field; zero bytes when null, as the builder leaves it
};

// A database as the builder lays it out: word numbers in the order the words
// first occur (documents in order, each document's keywords in order; words
// are the same only when their texts are equal), each word's postings one
// run of consecutive records, ordered by count, highest first (equal counts
// in document order), the last posting flagged with NextPosting 0.
struct TestDatabase {
    QList<TestDocument> documents;
    QStringList categories; // ids 1, 2, ...
    QStringList sources; // ids 1, 2, ...; classification "1"
    QStringList treeLines; // the .CTG lines; no file when empty
    bool writeInfo = true; // the .DNF records (the sample database has none)
    bool stamped = true; // the stamp every install gives a database; false: one made before stamps
};

// Writes the database into folder/name/ (made when missing) and returns the
// path of its .dta file. Records carry the keywords' counts as CStr text.
QString writeDatabase(const QString &folder, const QString &name, const TestDatabase &database);

// The bytes of a member file ("" when it is missing).
QByteArray memberBytes(const QString &dtaPath, dbfiles::Member member);
// Replaces a member file's bytes (for damaged-file cases). A database with
// a stamp is given one that describes the member as it is now: the damage
// stands for what the stamp's print cannot see (the middle of a large
// member), so readers read it and show how they meet it.
void setMemberBytes(const QString &dtaPath, dbfiles::Member member, const QByteArray &bytes);

// Gives the members as they are a new stamp that describes them, as an
// install does: for files written by hand that readers are to read.
void stampAsItIs(const QString &dtaPath);

// Gives the members the stamp of a build's staged database, which describes
// whatever members grow beside it: for the work a build does in its
// staging folder.
void stampAsStaged(const QString &dtaPath);

// Bytes written out by hand: hex pairs separated by blanks, and "XXxN" for
// the byte XX repeated N times ("20x245"). Anything else is a test mistake
// and throws.
QByteArray hexBytes(std::initializer_list<const char *> lines);

} // namespace qiv::test
