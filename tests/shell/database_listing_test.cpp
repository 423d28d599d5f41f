// The databases of the three roots and the sample, and removing one: exactly its own files go.
#include "database/member_files.h"
#include "database/opened_database.h"
#include "shell/database_listing.h"
#include "shell/database_removal.h"

#include "support/temp_home.h"
#include "support/test_database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace qiv;
using namespace Qt::StringLiterals;
using dbfiles::Member;

namespace {

// Builds databases in a temporary program folder, then checks three things: how the listing finds
// them, how the sample and part checks judge files, and how removal and the same-database
// comparison behave. The DatabaseRoots fixture writes databases into the three root folders, plus
// folders that must not be listed. Each test lists or removes through dblisting and dbremoval and
// then inspects the folder with filesIn. The helper documents makes a database with the given
// number of documents, each at /docs/N.txt with one keyword, so listed document counts can be
// checked.
test::TestDatabase documents(int count)
{
    test::TestDatabase db;
    for (int i = 1; i <= count; ++i)
        db.documents.append({ .path = u"/docs/%1.txt"_s.arg(i), .keywords = { { u"word"_s, 1 } } });
    return db;
}

QStringList filesIn(const QString &folder)
{
    // Hidden and system files are included so dot-prefixed lock, stamp and leftover files show up
    // in before-and-after comparisons; names come sorted so lists compare in a fixed order.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// The program's folder with the three roots and the sample, as a user's may look.
class DatabaseRoots : public ::testing::Test {
protected:
    void SetUp() override
    {
        // SetUp lays out Alpha (3 documents) and beta (1) under Databases, an empty folder, and a
        // folder Other whose database x does not share the folder's name. It adds Alpha (2) under
        // SearchedDatabases and Gamma (5) under ComputerDatabases; the listing test expects
        // neither Empty nor Other to appear.
        program = home.path() + u"/program"_s;
        // Kept with a trailing slash, unlike the root folder the listing reports, so the first
        // test shows databaseRoots drops it.
        databases = program + u"/Databases/"_s;
        alpha = test::writeDatabase(program + u"/Databases"_s, u"Alpha"_s, documents(3));
        test::writeDatabase(program + u"/Databases"_s, u"beta"_s, documents(1));
        QDir().mkpath(program + u"/Databases/Empty"_s);
        test::writeDatabase(program + u"/Databases/Other"_s, u"x"_s, documents(1));
        searchedAlpha = test::writeDatabase(program + u"/SearchedDatabases"_s, u"Alpha"_s, documents(2));
        const QString gamma = test::writeDatabase(program + u"/ComputerDatabases"_s, u"Gamma"_s, documents(5));
        // Renaming Gamma's dta to a capital extension checks that the listing finds the file
        // whatever the case of its extension.
        QFile::rename(gamma, QFileInfo(gamma).path() + u"/Gamma.DTA"_s);
    }

    test::TempHome home;
    QString program;
    QString databases;
    QString alpha;
    QString searchedAlpha;
};

TEST_F(DatabaseRoots, ListsEachRootsDatabasesInNameOrderWithTheirDocuments)
{
    // databaseRoots takes the databases folder and the program folder and gives three roots in the
    // order Databases, SearchedDatabases, ComputerDatabases, which the expected rows number 1 to
    // 3.
    const auto roots = dblisting::databaseRoots(databases, program);
    ASSERT_EQ(roots.size(), 3);
    EXPECT_EQ(roots[0].folder, program + u"/Databases"_s);
    // Taken before listing so the file count afterwards can show that the listing creates nothing.
    const QStringList before = filesIn(program + u"/Databases/beta"_s);

    const dblisting::DatabaseListing listing = dblisting::listDatabases(roots);
    EXPECT_EQ(listing.failures, QStringList());
    const QList<dblisting::ListedDatabase> &listed = listing.databases;
    QStringList shown;
    for (const auto &db : listed)
        shown.append(u"%1 %2 %3"_s.arg(int(db.root)).arg(db.name).arg(db.documents));
    // The same name in two roots is listed twice, each with its own path.
    EXPECT_EQ(shown, (QStringList { u"1 Alpha 3"_s, u"1 beta 1"_s, u"2 Alpha 2"_s, u"3 Gamma 5"_s }));
    EXPECT_EQ(listed[0].dtaPath, alpha);
    EXPECT_EQ(listed[2].dtaPath, searchedAlpha);
    EXPECT_EQ(QFileInfo(listed[3].dtaPath).fileName(), u"Gamma.DTA"_s);
    // The change time reported is the dta file's own modification time.
    EXPECT_EQ(listed[0].changed, QFileInfo(alpha).lastModified());

    // Listing writes nothing, not even a missing path file.
    QFile::remove(dbfiles::memberPath(listed[1].dtaPath, Member::Pth));
    // With beta's path file gone its document count reads 0, so the count is taken from that
    // member.
    EXPECT_EQ(dblisting::listDatabases(roots).databases[1].documents, 0);
    // Exactly one file fewer: the removed path file was not written back by the listing.
    EXPECT_EQ(filesIn(program + u"/Databases/beta"_s).size(), before.size() - 1);
}

TEST_F(DatabaseRoots, MissingRootsAddNothing)
{
    // With the first root pointing nowhere and ComputerDatabases deleted, only SearchedDatabases
    // is left; missing root folders are not reported as failures.
    QDir(program + u"/ComputerDatabases"_s).removeRecursively();
    const dblisting::DatabaseListing listing
        = dblisting::listDatabases(dblisting::databaseRoots(u"/nowhere/"_s, program));
    EXPECT_EQ(listing.failures, QStringList());
    const QList<dblisting::ListedDatabase> &listed = listing.databases;
    ASSERT_EQ(listed.size(), 1);
    EXPECT_EQ(listed[0].root, dblisting::Root::SearchedDatabases);
}

TEST_F(DatabaseRoots, SampleNeedsItsFourFiles)
{
    // The sample lies directly in the program folder, not in any root.
    EXPECT_EQ(dblisting::samplePath(program), program + u"/Sample.dta"_s);
    EXPECT_FALSE(dblisting::sampleAvailable(program));
    // Three of the four members are not enough; once the fourth exists, even empty files count as
    // present.
    for (const char16_t *name : { u"Sample.dta", u"Sample.wrd", u"Sample.pth" })
        home.writeFile(u"program/"_s + QString::fromUtf16(name), "");
    EXPECT_FALSE(dblisting::sampleAvailable(program));
    home.writeFile(u"program/Sample.ctg"_s, "");
    EXPECT_TRUE(dblisting::sampleAvailable(program));
}

TEST_F(DatabaseRoots, PartsMissingLooksAtTheFourFilesAnOpenNeeds)
{
    // The test database has no category tree file.
    EXPECT_TRUE(dblisting::partsMissing(alpha));
    // Writing the tree file completes the four members, so nothing is missing.
    home.writeFile(u"program/Databases/Alpha/Alpha.ctg"_s, "<A>\r\n");
    EXPECT_FALSE(dblisting::partsMissing(alpha));
    // Removing the dnf member makes the database incomplete again, so dnf is among the four
    // checked.
    QFile::remove(dbfiles::memberPath(alpha, Member::Dnf));
    EXPECT_TRUE(dblisting::partsMissing(alpha));
}

TEST_F(DatabaseRoots, RemovingDeletesOnlyTheDatabasesFilesAndItsBackup)
{
    const QString folder = program + u"/Databases/Alpha"_s;
    // A capital CTG extension still belongs to the database and must be removed with it.
    home.writeFile(u"program/Databases/Alpha/Alpha.CTG"_s, "<A>\r\n");
    // The stamps travel with the members, an earlier version's hidden one too.
    for (const char16_t *name : { u"AlphaBAK.dta", u"AlphaBAK.wrd", u"AlphaBAK.pth", u"AlphaBAK.dnf",
             u"AlphaBAK.stamp", u"Alpha.stamp", u".Alpha.stamp", u"notes.txt", u"Alpha.txt", u"Alpha.dta.old" })
        home.writeFile(u"program/Databases/Alpha/"_s + QString::fromUtf16(name),
            QString::fromUtf16(name).endsWith(u".stamp"_s) ? "QIVSTMP5" : "x");

    // Removal deletes the members, Alpha.CTG included, along with the BAK backup set and the stamp
    // files, visible or hidden.
    ASSERT_TRUE(dbremoval::removeDatabase(alpha).isOk());
    // Kept are a file of the user's, a file with the name but another extension, and one whose
    // extension only begins with dta; no lock file remains.
    EXPECT_EQ(filesIn(folder), (QStringList { u"Alpha.dta.old"_s, u"Alpha.txt"_s, u"notes.txt"_s }));
    // The other database of that name is untouched.
    EXPECT_TRUE(QFileInfo(searchedAlpha).isFile());

    // A folder left empty goes with the database, its lock file and what a
    // killed build and install left with it.
    const QString beta = dblisting::databasePath(program + u"/Databases"_s, u"beta"_s);
    // Opening beta creates its lock file; the temporary OpenedDatabase is gone after this line,
    // but the lock file stays, as the next check shows.
    ASSERT_TRUE(OpenedDatabase(beta).status().isOk());
    ASSERT_TRUE(QFileInfo::exists(dbfiles::lockFilePath(beta)));
    // A hidden build folder and a hidden .new member stand for what an interrupted build and
    // install leave behind.
    home.writeFile(u"program/Databases/beta/.beta-building-Ab12Cd/beta.dta"_s, "left");
    home.writeFile(u"program/Databases/beta/.beta.wrd.new"_s, "waiting");
    ASSERT_TRUE(dbremoval::removeDatabase(beta).isOk());
    // The whole folder is gone, so removal took the lock file and the leftovers as well as the
    // members.
    EXPECT_FALSE(QFileInfo::exists(program + u"/Databases/beta"_s));
}

// A file or folder of the user's under the stamp's name is no stamp: the
// removal refuses, naming it, and deletes nothing, until it is moved away.
TEST_F(DatabaseRoots, RemovingNeverDeletesAUsersFileUnderTheStampsName)
{
    const QString folder = program + u"/Databases/Alpha"_s;
    const QString stamp = folder + u"/Alpha.stamp"_s;
    // Each pass plants the user's item, checks that removal refuses, then deletes the item so the
    // next pass starts from the plain database.
    for (const bool isFolder : { false, true }) {
        SCOPED_TRACE(isFolder ? "a folder" : "a file");
        if (isFolder)
            home.writeFile(u"program/Databases/Alpha/Alpha.stamp/notes.txt"_s, "mine");
        else
            home.writeFile(u"program/Databases/Alpha/Alpha.stamp"_s, "my notes on the alpha documents");
        // The removal's lock file aside, nothing comes or goes.
        const auto files = [&] {
            QStringList names = filesIn(folder);
            // The removal creates this lock file while it works, so it is left out of the
            // comparison.
            names.removeAll(u".Alpha.lock"_s);
            return names;
        };
        const QStringList before = files();
        const Status refused = dbremoval::removeDatabase(alpha);
        EXPECT_FALSE(refused.isOk());
        // The message must name the offending path and say it is not a stamp.
        EXPECT_TRUE(refused.message().contains(stamp) && refused.message().contains(u"not a stamp"_s))
            << refused.message().toStdString();
        EXPECT_EQ(files(), before);
        EXPECT_TRUE(isFolder ? QFileInfo::exists(stamp + u"/notes.txt"_s) : QFileInfo(stamp).isFile());
        // Clearing the user's item keeps the folder pass from meeting the file pass's leftover.
        ASSERT_TRUE(isFolder ? QDir(stamp).removeRecursively() : QFile::remove(stamp));
    }
}

// What was set aside beside a database (journals and markers of other
// members) goes with it, whatever characters its name holds: "[1]" is a
// name, never a pattern.
TEST_F(DatabaseRoots, RemovingTakesWhatWasSetAsideWhateverTheName)
{
    // Brackets and the characters * and ? would match other names if the name were treated as a
    // glob pattern.
    for (const QString &name : { u"Notes[1]"_s, u"a*b?"_s }) {
        SCOPED_TRACE(name.toStdString());
        const QString dta = test::writeDatabase(program + u"/Databases"_s, name, documents(1));
        const QString folder = QFileInfo(dta).absolutePath();
        // A journal set aside as a hidden file, and a set-aside folder holding an install marker,
        // both carry the database's name.
        home.writeFile(u"program/Databases/%1/.%1.add.set-aside-20261215-101500-000"_s.arg(name), "journal");
        home.writeFile(u"program/Databases/%1/.%1.install.set-aside-20261215-101500-000/.%1.install"_s.arg(name), "m");
        ASSERT_TRUE(dbremoval::removeDatabase(dta).isOk());
        // If the folder still exists, its leftover file names are printed.
        EXPECT_FALSE(QFileInfo::exists(folder)) << filesIn(folder).join(u' ').toStdString();
    }
}

TEST_F(DatabaseRoots, RemovingThroughALinkRemovesOnlyTheLink)
{
    const QString target = test::writeDatabase(home.path() + u"/elsewhere"_s, u"Linked"_s, documents(1));
    const QString link = program + u"/Databases/Linked"_s;
    // The link stands in the Databases root for a database folder that lives outside the program
    // folder.
    ASSERT_TRUE(QFile::link(QFileInfo(target).path(), link));
    const auto listed = dblisting::listDatabases(dblisting::databaseRoots(databases, program)).databases;
    // The linked database is listed like any other.
    ASSERT_TRUE(std::ranges::any_of(listed, [](const auto &db) { return db.name == u"Linked"_s; }));

    ASSERT_TRUE(dbremoval::removeDatabase(link + u"/Linked.dta"_s).isOk());
    // The link itself is gone, while the target dta and its path member remain.
    EXPECT_FALSE(QFileInfo(link).isSymLink());
    EXPECT_TRUE(QFileInfo(target).isFile());
    EXPECT_TRUE(QFileInfo(dbfiles::memberPath(target, Member::Pth)).isFile());
}

TEST(SameDatabase, ComparesResolvedFoldersAndNamesWithoutExtension)
{
    // sameDatabase takes two dta paths; each case pairs a spelling with whether it names the same
    // database as dta.
    test::TempHome home;
    const QString dta = home.writeFile(u"db/Name/Name.dta"_s, "");
    home.writeFile(u"db/Other/x"_s, "");
    // alias is a link to db, so paths through it resolve to the same folder.
    QFile::link(home.path() + u"/db"_s, home.path() + u"/alias"_s);
    const QString base = home.path();
    struct Case {
        QString other;
        bool same;
    };
    // The base name matches case-insensitively with any extension, and dot, double-slash and ..
    // segments are resolved. A different base name or a differently cased folder does not match,
    // and an empty path never matches.
    const Case cases[] = {
        { dta, true },
        { base + u"/db/Name/name.DTA"_s, true },
        { base + u"/db/./Name//Name.dta"_s, true },
        { base + u"/db/Other/../Name/Name.aaa"_s, true },
        { base + u"/alias/Name/Name.dta"_s, true },
        { base + u"/db/Name/Names.dta"_s, false },
        { base + u"/db/name/Name.dta"_s, false },
        { QString(), false },
    };
    for (const Case &c : cases)
        EXPECT_EQ(dbremoval::sameDatabase(dta, c.other), c.same) << c.other.toStdString();
}

} // namespace
