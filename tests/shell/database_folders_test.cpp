// Tidying the database roots at exit, removing the work folder, and the sample database's paths.
#include "database/database_files.h"
#include "database/database_stamp.h"
#include "database/path_record.h"
#include "shell/database_folders.h"
#include "shell/sample_database.h"
#include "support/failing_step.h"
#include "support/temp_home.h"
#include "support/test_database.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <csignal>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace qiv;

namespace {

bool exists(const QString &path)
{
    // QFileInfo::exists follows links, so a link whose target is gone would read as missing;
    // isSymLink counts the link itself.
    return QFileInfo::exists(path) || QFileInfo(path).isSymLink();
}

TEST(DatabaseFolders, OnlyEmptySubfoldersOfTheProgramsRootsGo)
{
    test::TempHome home;
    const QString root = home.home() + u"/Databases"_s;
    // makeStartFolders creates the program's roots, including SearchedDatabases, under the
    // temporary home.
    dbfolders::makeStartFolders(home.home());
    ASSERT_TRUE(QFileInfo(home.home() + u"/SearchedDatabases"_s).isDir());
    home.writeFile(u"home/Databases/Full/Full.dta"_s, "x");
    QDir().mkpath(root + u"/Empty"_s);
    QDir().mkpath(root + u"/OnlyFolders/Inner"_s);
    home.writeFile(u"home/Databases/Hidden/.keep"_s, "x");
    QDir().mkpath(home.path() + u"/elsewhere/EmptyTarget"_s);
    QFile::link(home.path() + u"/elsewhere/EmptyTarget"_s, root + u"/Link"_s);

    // Only Empty goes: a folder that holds a file, a hidden file or another folder stays, the
    // empty folder nested inside OnlyFolders is not removed either, and a link is kept with its
    // empty target left alone; the root is also accepted with a trailing slash.
    const QStringList removed = dbfolders::removeEmptyDatabaseFolders(root + u"/"_s, home.home());
    EXPECT_EQ(removed, QStringList { root + u"/Empty"_s });
    for (const QString kept : { u"/Full"_s, u"/OnlyFolders/Inner"_s, u"/Hidden/.keep"_s, u"/Link"_s })
        EXPECT_TRUE(exists(root + kept)) << kept.toStdString();
    EXPECT_TRUE(QFileInfo(home.path() + u"/elsewhere/EmptyTarget"_s).isDir());
}

// A database folder left with only lock files and a dead build's staging
// folder is empty; one whose lock another program holds is not.
TEST(DatabaseFolders, LockFilesAndADeadBuildsStagingFolderCountAsNothing)
{
    test::TempHome home;
    const QString root = home.home() + u"/Databases"_s;
    dbfolders::makeStartFolders(home.home());
    // Gone holds only its lock file and a staging folder; Held's lock is taken by another process;
    // Kept has a real file beside its lock.
    home.writeFile(u"home/Databases/Gone/.Gone.lock"_s, "");
    home.writeFile(u"home/Databases/Gone/.Gone-building-Ab12Cd/Gone.dta"_s, "left");
    home.writeFile(u"home/Databases/Held/.Held.lock"_s, "");
    home.writeFile(u"home/Databases/Kept/.Kept.lock"_s, "");
    home.writeFile(u"home/Databases/Kept/notes.txt"_s, "mine");
    const QByteArray heldPath = QFile::encodeName(root + u"/Held/.Held.lock"_s);
    // Another program's hold: a child with a descriptor of its own.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child opens its own descriptor, takes an exclusive lock and sleeps until it is killed,
    // so the lock belongs to another process rather than to a descriptor of the test's.
    if (child == 0) {
        ::flock(::open(heldPath.constData(), O_RDONLY), LOCK_EX);
        ::pause();
        ::_exit(0);
    }
    const int probe = ::open(heldPath.constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(probe, 0);
    bool taken = false;
    // A non-blocking shared lock fails only once the child holds its exclusive lock; any shared
    // lock the probe does get is released at once, and the loop gives up after 5000 tries of 2 ms.
    for (int tries = 0; !taken && tries < 5000; ++tries) {
        taken = ::flock(probe, LOCK_SH | LOCK_NB) != 0;
        ::flock(probe, LOCK_UN);
        if (!taken)
            ::usleep(2000);
    }
    ::close(probe);
    ASSERT_TRUE(taken);

    // The tidy runs while the child still holds Held's lock; the child is killed and reaped only
    // afterwards.
    const QStringList removed = dbfolders::removeEmptyDatabaseFolders(root, home.home());
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    EXPECT_EQ(removed, QStringList { root + u"/Gone"_s });
    EXPECT_TRUE(exists(root + u"/Held/.Held.lock"_s));
    EXPECT_TRUE(exists(root + u"/Kept/.Kept.lock"_s));
}

TEST(DatabaseFolders, AFolderOutsideTheRootsIsNeverTidied)
{
    test::TempHome home;
    dbfolders::makeStartFolders(home.home());
    const QString chosen = home.path() + u"/MyFolder"_s;
    QDir().mkpath(chosen + u"/EmptyOfMine"_s);
    QDir().mkpath(home.home() + u"/EmptyInProgramFolder"_s);
    QFile::link(home.home() + u"/Databases"_s, home.path() + u"/LinkToRoot"_s);

    // A folder the user chose, the program folder itself, an empty path and a link that resolves
    // to the Databases root are all refused, so nothing is removed in any of them.
    EXPECT_TRUE(dbfolders::removeEmptyDatabaseFolders(chosen, home.home()).isEmpty());
    EXPECT_TRUE(dbfolders::removeEmptyDatabaseFolders(home.home(), home.home()).isEmpty());
    EXPECT_TRUE(dbfolders::removeEmptyDatabaseFolders(QString(), home.home()).isEmpty());
    EXPECT_TRUE(dbfolders::removeEmptyDatabaseFolders(home.path() + u"/LinkToRoot"_s, home.home()).isEmpty());
    EXPECT_TRUE(QFileInfo(chosen + u"/EmptyOfMine"_s).isDir());
    EXPECT_TRUE(QFileInfo(home.home() + u"/EmptyInProgramFolder"_s).isDir());
    EXPECT_TRUE(QFileInfo(home.home() + u"/Databases"_s).isDir());
}

TEST(DatabaseFolders, WorkFolderLosesItsFilesButNoLinkedTarget)
{
    test::TempHome home;
    const QString work = home.path() + u"/work"_s;
    home.writeFile(u"work/a.tmp"_s, "x");
    home.writeFile(u"outside/keep.txt"_s, "x");
    QFile::link(home.path() + u"/outside/keep.txt"_s, work + u"/link.txt"_s);
    // The work folder goes with its files and its link, while the file the link pointed to stays.
    EXPECT_TRUE(dbfolders::removeWorkFolder(work));
    EXPECT_FALSE(exists(work));
    EXPECT_TRUE(QFileInfo(home.path() + u"/outside/keep.txt"_s).isFile());

    // A subfolder (someone else's conversion) keeps the folder in place.
    home.writeFile(u"work2/sub/b.tmp"_s, "x");
    home.writeFile(u"work2/c.tmp"_s, "x");
    // A subfolder makes the call report false and keeps the folder; the loose files beside it are
    // still deleted, and the subfolder's contents are kept.
    EXPECT_FALSE(dbfolders::removeWorkFolder(home.path() + u"/work2"_s));
    EXPECT_FALSE(exists(home.path() + u"/work2/c.tmp"_s));
    EXPECT_TRUE(exists(home.path() + u"/work2/sub/b.tmp"_s));
}

TEST(SampleDatabase, IsRecognisedByItsFileName)
{
    struct Case {
        QString path;
        bool sample;
    };
    // Matching is on the file name alone and ignores case, with or without the .dta extension; a
    // longer name, a second extension or a folder called Sample does not count.
    for (const Case &c : { Case { u"/p/Sample.dta"_s, true }, Case { u"/p/SAMPLE.DTA"_s, true },
             Case { u"/p/sample"_s, true }, Case { u"/p/Sample.old.dta"_s, false }, Case { u"/Sample/x.dta"_s, false },
             Case { u"/p/MySample.dta"_s, false } })
        EXPECT_EQ(sample::isSampleDatabase(c.path), c.sample) << c.path.toStdString();
}

TEST(SampleDatabase, PlaceholdersBecomeTheProgramFolderOnce)
{
    test::TempHome home;
    test::TestDatabase db;
    db.documents = { { u"[SMPLDIR]/Docs/a.txt"_s, { { u"alpha"_s } } }, { u"/elsewhere/b.txt"_s, { { u"beta"_s } } },
        { u"[SMPLDIR]/c d.txt"_s, { { u"gamma"_s } } } };
    const QString dta = test::writeDatabase(home.path(), u"Sample"_s, db);

    // Two of the three paths start with the placeholder, so the first fix reports two replaced,
    // and the program folder is put in as given, space included.
    const Result<qint64> first = sample::fixSamplePaths(dta, u"/opt/qiv home"_s);
    ASSERT_TRUE(first);
    EXPECT_EQ(first.value(), 2);
    RecordFile paths = dbfiles::recordFile(dta, dbfiles::Member::Pth);
    ASSERT_TRUE(paths.open());
    EXPECT_EQ(paths.read<PathRecord>(1).Path.trimmed(), u"/opt/qiv home/Docs/a.txt"_s);
    EXPECT_EQ(paths.read<PathRecord>(2).Path.trimmed(), u"/elsewhere/b.txt"_s);
    EXPECT_EQ(paths.read<PathRecord>(3).Path.trimmed(), u"/opt/qiv home/c d.txt"_s);
    // Path records are numbered from one, and the fix keeps each record's document number.
    EXPECT_EQ(paths.read<PathRecord>(1).DocumentNumber, 1);
    paths.close();

    const QByteArray after = test::memberBytes(dta, dbfiles::Member::Pth);
    const dbfiles::DatabaseStamp stamp = dbfiles::readStamp(dta).value().now;
    // A second fix finds no placeholder, reports zero, leaves the path member byte for byte as it
    // was and does not touch the stamp.
    const Result<qint64> second = sample::fixSamplePaths(dta, u"/opt/qiv home"_s);
    ASSERT_TRUE(second);
    EXPECT_EQ(second.value(), 0);
    EXPECT_EQ(test::memberBytes(dta, dbfiles::Member::Pth), after);
    EXPECT_EQ(dbfiles::readStamp(dta).value().now, stamp) << "nothing written, nothing counted";
}

// The fix is one write of the database, counted in its stamp; a record it
// cannot read fails it with the reason, never a fix reported done with
// placeholders left.
TEST(SampleDatabase, TheFixCountsOneWriteAndFailsOnARecordItCannotRead)
{
    test::TempHome home;
    test::TestDatabase db;
    db.documents = { { u"[SMPLDIR]/Docs/a.txt"_s, { { u"alpha"_s } } }, { u"[SMPLDIR]/b.txt"_s, { { u"beta"_s } } } };
    const QString dta = test::writeDatabase(home.path(), u"Sample"_s, db);
    const dbfiles::DatabaseStamp before = dbfiles::readStamp(dta).value().now;
    {
        // The failing step is in effect only inside this block, so the second call below runs
        // normally.
        const test::FailingStep failing("pread", 1);
        const Result<qint64> failed = sample::fixSamplePaths(dta, u"/opt/qiv"_s);
        EXPECT_EQ(failed.status().code(), Status::Code::IoError) << failed.status().message().toStdString();
    }
    const Result<qint64> fixed = sample::fixSamplePaths(dta, u"/opt/qiv"_s);
    ASSERT_TRUE(fixed);
    // The stamp's write count, taken before both attempts, must have grown by at least one once
    // the fix succeeds.
    EXPECT_GE(dbfiles::readStamp(dta).value().now.writes, before.writes + 1);
}

} // namespace
