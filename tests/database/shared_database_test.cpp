// A database two users share, and one a reader may not write: a reader's first stamp harms nobody, is no change, and an add's leftover that is over stops no reader.
#include "traced_bench.h"
#include "two_users.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace qiv;
using test::BenchRun;
using test::bench;
using test::PausedBench;

namespace {

using test::kOwner;
using test::kReader;

class SharedDatabase : public test::TwoUsersTest {
protected:
    // The owner's database of alpha in a folder of the given mode (the
    // owner's own, or root's where everyone may write), made before stamps,
    // and without its lock file (the visible files of a copy).
    QString ownersDatabase(const QString &where, int folderMode)
    {
        const QString dta = db(where);
        const QString folderPath = QFileInfo(dta).absolutePath();
        EXPECT_TRUE(QDir().mkpath(folderPath));
        if ((folderMode & 0002) == 0)
            ::chown(QFile::encodeName(folderPath).constData(), kOwner, kOwner);
        ::chmod(QFile::encodeName(folderPath).constData(), mode_t(folderMode));
        const BenchRun built = as(kOwner, 022, { u"build"_s, alpha, dta });
        EXPECT_EQ(built.exitCode, 0) << built.errors.toStdString();
        EXPECT_TRUE(QFile::remove(folderPath + u"/N.stamp"_s));
        EXPECT_TRUE(QFile::remove(folderPath + u"/.N.lock"_s));
        return dta;
    }
    // The owner's database of alpha in a folder of the owner's, built with
    // a creation mask of 077: only the owner may open any of its files.
    QString privateDatabase(const QString &where)
    {
        const QString dta = db(where);
        const QString folderPath = QFileInfo(dta).absolutePath();
        EXPECT_TRUE(QDir().mkpath(folderPath));
        ::chown(QFile::encodeName(folderPath).constData(), kOwner, kOwner);
        ::chmod(QFile::encodeName(folderPath).constData(), 0755);
        const BenchRun built = as(kOwner, 077, { u"build"_s, alpha, dta });
        EXPECT_EQ(built.exitCode, 0) << built.errors.toStdString();
        return dta;
    }
    // The owner adds, with a creation mask of 077: the lock file it makes
    // can be opened by everyone who can read the .dta.
    void expectTheOwnerStillWrites(const QString &dta)
    {
        const BenchRun added = as(kOwner, 077, { u"add"_s, dta, other });
        EXPECT_EQ(added.exitCode, 0) << added.errors.toStdString();
        struct stat lock {};
        EXPECT_EQ(::stat(QFile::encodeName(QFileInfo(dta).dir().filePath(u".N.lock"_s)).constData(), &lock), 0);
        EXPECT_EQ(lock.st_uid, uid_t(kOwner));
        EXPECT_EQ(lock.st_mode & 0777, 0644u);
        const BenchRun deep = as(kOwner, 022, { u"deep"_s, dta, u"compass"_s });
        EXPECT_EQ(deep.exitCode, 0) << deep.errors.toStdString();
        EXPECT_TRUE(deep.output.contains(other)) << deep.output.toStdString();
        const BenchRun rebuilt = as(kOwner, 022, { u"build"_s, alpha, dta });
        EXPECT_EQ(rebuilt.exitCode, 0) << rebuilt.errors.toStdString();
        const BenchRun read = as(kReader, 077, { u"lookup"_s, dta, u"harbour"_s });
        EXPECT_EQ(read.exitCode, 0) << read.errors.toStdString();
        EXPECT_EQ(read.output.trimmed(), alpha + u"/alpha2.txt;2|"_s);
    }
};

} // namespace

// Another user who only reads a shared database made before stamps and
// without its lock file, with a creation mask of 077, in a folder everyone
// may write or in a sticky one (/tmp's kind): a stamp or a lock file it made
// would be one the owner cannot open (0600), or may not replace. It makes
// neither, and still reads; the owner's first write makes them, and the
// owner adds, deep-scans and rebuilds as before.
TEST_F(SharedDatabase, AnotherUsersReadLeavesTheOwnerAbleToWrite)
{
    for (const int folderMode : { 0777, 01777 }) {
        SCOPED_TRACE(folderMode);
        const QString dta = ownersDatabase(u"shared%1"_s.arg(folderMode), folderMode);
        const BenchRun read = as(kReader, 077, { u"lookup"_s, dta, u"harbour"_s });
        EXPECT_EQ(read.exitCode, 0) << read.errors.toStdString();
        EXPECT_EQ(read.output.trimmed(), alpha + u"/alpha2.txt;2|"_s);
        EXPECT_FALSE(QFileInfo::exists(QFileInfo(dta).dir().filePath(u"N.stamp"_s)));
        EXPECT_FALSE(QFileInfo::exists(QFileInfo(dta).dir().filePath(u".N.lock"_s)));
        expectTheOwnerStillWrites(dta);
    }
}

// A lock file another user made that the owner may not open (an earlier
// version's, under a creation mask of 077): the owner's writer is told whose
// file it is and how to mend it, not a bare "Permission denied"; the
// owner's reader still reads.
TEST_F(SharedDatabase, ALockFileTheOwnerCannotOpenIsNamedWithItsOwner)
{
    const QString dta = ownersDatabase(u"foreign"_s, 01777);
    const QByteArray lock = QFile::encodeName(QFileInfo(dta).dir().filePath(u".N.lock"_s));
    QFile made(QString::fromLocal8Bit(lock));
    ASSERT_TRUE(made.open(QIODevice::WriteOnly));
    made.close();
    ASSERT_EQ(::chown(lock.constData(), kReader, kReader), 0);
    ASSERT_EQ(::chmod(lock.constData(), 0600), 0);

    const BenchRun added = as(kOwner, 022, { u"add"_s, dta, other });
    EXPECT_EQ(added.exitCode, 1);
    EXPECT_TRUE(added.errors.contains(u"belongs to user"_s) && added.errors.contains(QString::number(kReader)))
        << added.errors.toStdString();
    EXPECT_TRUE(added.errors.contains(u"chmod a+r "_s + QString::fromLocal8Bit(lock))) << added.errors.toStdString();
    const BenchRun read = as(kOwner, 022, { u"lookup"_s, dta, u"harbour"_s });
    EXPECT_EQ(read.exitCode, 0) << read.errors.toStdString();
    EXPECT_EQ(read.output.trimmed(), alpha + u"/alpha2.txt;2|"_s);
}

// The owner's own reader gives the database its first stamp with the read
// permissions of its .dta, whatever its creation mask: every user who could
// read the database before reads it after. And a stamp another user may
// not read (one an earlier version made) is no reason to refuse that user.
TEST_F(SharedDatabase, AFirstStampCanBeReadByWhoeverCanReadTheDatabase)
{
    const QString dta = ownersDatabase(u"owned"_s, 0755);
    const QString stamp = QFileInfo(dta).dir().filePath(u"N.stamp"_s);
    const BenchRun read = as(kOwner, 077, { u"lookup"_s, dta, u"harbour"_s });
    EXPECT_EQ(read.exitCode, 0) << read.errors.toStdString();
    ASSERT_TRUE(QFileInfo::exists(stamp));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(stamp).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);

    ASSERT_EQ(::chmod(QFile::encodeName(stamp).constData(), 0600), 0);
    for (const char *command : { "lookup", "search", "deep" }) {
        SCOPED_TRACE(command);
        const BenchRun other = as(kReader, 077, { QString::fromLatin1(command), dta, u"harbour"_s });
        EXPECT_EQ(other.exitCode, 0) << other.errors.toStdString();
        EXPECT_TRUE(other.output.contains(alpha + u"/alpha2.txt"_s)) << other.output.toStdString();
    }
}

// A first stamp is the same database: a rebuild that began before a reader
// gave it, and a deep scan that listed the database before it, go on.
TEST_F(SharedDatabase, AFirstStampIsNoChangeToABuildOrADeepScan)
{
    const QString dta = db(u"first"_s);
    ASSERT_EQ(bench({ u"build"_s, alpha, dta }).exitCode, 0);
    const QString stamp = QFileInfo(dta).dir().filePath(u"N.stamp"_s);
    const QString beta = folder(u"beta"_s, u"lantern"_s, 3);

    ASSERT_TRUE(QFile::remove(stamp));
    {
        PausedBench build({ u"build"_s, beta, dta }, u"install:1"_s);
        ASSERT_TRUE(build.reached());
        EXPECT_EQ(lookup(dta, u"harbour"_s), alpha + u"/alpha2.txt;2|"_s);
        ASSERT_TRUE(QFileInfo::exists(stamp)) << "the reader gave the first stamp";
        const BenchRun built = build.go();
        EXPECT_EQ(built.exitCode, 0) << built.errors.toStdString();
    }
    EXPECT_EQ(lookup(dta, u"lantern"_s), beta + u"/beta3.txt;3|"_s);

    // The deep scan opens while another user's reader holds the database,
    // so it cannot give the stamp itself (and that user never does); a later
    // reader does while it scans.
    ASSERT_TRUE(QFile::remove(stamp));
    PausedBench holder({ u"lookup"_s, dta, u"lantern"_s }, u"open:1"_s, userWrapper(kReader), userEnvironment(kReader));
    ASSERT_TRUE(holder.reached());
    PausedBench deep({ u"deep"_s, dta, u"lantern"_s }, u"read:1"_s);
    ASSERT_TRUE(deep.reached());
    EXPECT_EQ(holder.go().exitCode, 0);
    EXPECT_FALSE(QFileInfo::exists(stamp));
    EXPECT_EQ(lookup(dta, u"lantern"_s), beta + u"/beta3.txt;3|"_s);
    ASSERT_TRUE(QFileInfo::exists(stamp));
    const BenchRun scanned = deep.go();
    EXPECT_EQ(scanned.exitCode, 0) << scanned.errors.toStdString();
    EXPECT_TRUE(scanned.output.contains(beta + u"/beta3.txt"_s)) << scanned.output.toStdString();
}

// A reader that may not write the folder (another user's database, a disk
// mounted read-only) reads a whole database beside a leftover that is over:
// a finished add's journal, and the journal of another copy's add. It says
// it could not remove it.
TEST_F(SharedDatabase, AReaderThatCannotWriteReadsBesideALeftoverThatIsOver)
{
    const QString added = home.writeFile(u"new/added.txt"_s, u"harbour lantern beacon "_s.repeated(5).toUtf8());
    ::chmod(QFile::encodeName(added).constData(), 0644);
    const QString finished = db(u"finished"_s);
    ASSERT_EQ(bench({ u"build"_s, alpha, finished }).exitCode, 0);
    ASSERT_EQ(bench({ u"add"_s, finished, added }, u"exit:delete:1"_s).exitCode, 9);

    const QString copied = db(u"copied"_s);
    const QString copy = home.path() + u"/copy"_s;
    ASSERT_EQ(bench({ u"build"_s, alpha, copied }).exitCode, 0);
    ASSERT_TRUE(QProcess::execute(u"cp"_s, { u"-a"_s, QFileInfo(copied).absolutePath(), copy }) == 0);
    ASSERT_EQ(bench({ u"add"_s, copy + u"/N.dta"_s, other }).exitCode, 0);
    ASSERT_EQ(bench({ u"add"_s, copied, added }, u"exit:commit:1"_s).exitCode, 9);
    ASSERT_EQ(QProcess::execute(u"cp"_s, { u"-a"_s, copy + u"/."_s, QFileInfo(copied).absolutePath() + u'/' }), 0);

    // What is said names what happened: an add that finished, or another
    // copy's add that did not, with the advice to add its document again.
    for (const auto &[dta, word, hit, said] :
        { std::tuple { finished, u"beacon"_s, added + u";4|"_s, u"finished"_s },
            std::tuple { copied, u"compass"_s, other + u";4|"_s, u"Add the document again"_s } }) {
        SCOPED_TRACE(dta.toStdString());
        const QString folderPath = QFileInfo(dta).absolutePath();
        ASSERT_TRUE(QFileInfo::exists(folderPath + u"/.N.add"_s));
        for (const QString &name : QDir(folderPath).entryList(QDir::Files | QDir::Hidden))
            ::chmod(QFile::encodeName(folderPath + u'/' + name).constData(), 0644);
        ASSERT_EQ(::chmod(QFile::encodeName(folderPath).constData(), 0555), 0);
        for (int time = 0; time < 2; ++time) {
            const BenchRun read = as(kReader, 022, { u"lookup"_s, dta, word });
            EXPECT_EQ(read.exitCode, 0) << read.errors.toStdString();
            EXPECT_EQ(read.output.trimmed(), hit);
            EXPECT_TRUE(read.errors.contains(u"could not"_s)) << read.errors.toStdString();
            EXPECT_TRUE(read.errors.contains(said)) << read.errors.toStdString();
        }
        EXPECT_TRUE(QFileInfo::exists(folderPath + u"/.N.add"_s));
        ASSERT_EQ(::chmod(QFile::encodeName(folderPath).constData(), 0755), 0);
    }
}

namespace {

// The folder and every file in it made readable, and the folder not
// writable: what another user, or a disk mounted read-only, meets.
void readOnlyFor(const QString &folderPath, bool readOnly)
{
    for (const QString &name : QDir(folderPath).entryList(QDir::Files | QDir::Hidden))
        ::chmod(QFile::encodeName(folderPath + u'/' + name).constData(), 0644);
    ::chmod(QFile::encodeName(folderPath).constData(), readOnly ? 0555 : 0755);
}

} // namespace

// Another user who may read the owner's database but not write it, beside
// the journal of the owner's killed add that wrote part of the add, cannot
// take it back: it refuses, says why it cannot (never a bare "cannot be
// taken back") and who can. The owner's next opening takes the add back,
// and then the other user reads.
TEST_F(SharedDatabase, AReaderThatCannotTakeBackAHalfAddSaysWhyAndWhoCan)
{
    const QString dta = db(u"half"_s);
    const QString folderPath = QFileInfo(dta).absolutePath();
    ASSERT_TRUE(QDir().mkpath(folderPath));
    ::chown(QFile::encodeName(folderPath).constData(), kOwner, kOwner);
    ::chmod(QFile::encodeName(folderPath).constData(), 0755);
    const BenchRun built = as(kOwner, 022, { u"build"_s, alpha, dta });
    ASSERT_EQ(built.exitCode, 0) << built.errors.toStdString();
    ASSERT_EQ(as(kOwner, 022, { u"add"_s, dta, other }, {}, u"exit:commit:1"_s).exitCode, 9);
    ASSERT_TRUE(QFileInfo::exists(folderPath + u"/.N.add"_s));

    const BenchRun refused = as(kReader, 022, { u"lookup"_s, dta, u"harbour"_s });
    EXPECT_EQ(refused.exitCode, 1) << refused.output.toStdString();
    EXPECT_TRUE(QRegularExpression(u"cannot be taken back: \\S"_s).match(refused.errors).hasMatch())
        << refused.errors.toStdString();
    EXPECT_TRUE(refused.errors.contains(u"Permission denied"_s)) << refused.errors.toStdString();
    EXPECT_TRUE(refused.errors.contains(u"The database's owner, or anyone who may write its folder and files, "
                                        "takes the add back by opening the database"_s))
        << refused.errors.toStdString();
    EXPECT_TRUE(QFileInfo::exists(folderPath + u"/.N.add"_s));

    const BenchRun owners = as(kOwner, 022, { u"lookup"_s, dta, u"harbour"_s });
    EXPECT_EQ(owners.exitCode, 0) << owners.errors.toStdString();
    EXPECT_EQ(owners.output.trimmed(), alpha + u"/alpha2.txt;2|"_s);
    EXPECT_FALSE(QFileInfo::exists(folderPath + u"/.N.add"_s));
    const BenchRun read = as(kReader, 022, { u"lookup"_s, dta, u"harbour"_s });
    EXPECT_EQ(read.exitCode, 0) << read.errors.toStdString();
    EXPECT_EQ(read.output.trimmed(), alpha + u"/alpha2.txt;2|"_s);
}

// A rebuild cut once every new member is in place (before its stamp was
// moved, or at its marker's deletion) left the new database whole: a reader
// that may not write reads it, and says what it could not finish: that the
// new database is in place, never that it was not put there.
TEST_F(SharedDatabase, AReaderThatCannotWriteReadsAnInstallWhoseMembersAreInPlace)
{
    const QString beta = folder(u"beta"_s, u"lantern"_s, 3);
    for (const QString &name : QDir(beta).entryList(QDir::Files))
        ::chmod(QFile::encodeName(beta + u'/' + name).constData(), 0644);
    ::chmod(QFile::encodeName(beta).constData(), 0755);
    const QString dta = db(u"placed"_s);
    const QString folderPath = QFileInfo(dta).absolutePath();
    const auto allMoved = [&] {
        return QFileInfo::exists(folderPath + u"/.N.install"_s)
            && QDir(folderPath).entryList({ u".N.*.new"_s }, QDir::Files | QDir::Hidden).size()
            == (QFileInfo::exists(folderPath + u"/.N.stamp.new"_s) ? 1 : 0);
    };
    int cases = 0;
    for (const QString &step : { u"rename"_s, u"delete"_s }) {
        for (int k = 1; k < 30; ++k) {
            SCOPED_TRACE((step + QString::number(k)).toStdString());
            ASSERT_EQ(bench({ u"build"_s, alpha, dta }).exitCode, 0);
            const BenchRun killed = bench({ u"build"_s, beta, dta }, u"exit:%1:%2"_s.arg(step).arg(k));
            if (killed.exitCode == 0)
                break;
            if (!allMoved())
                continue;
            ++cases;
            readOnlyFor(folderPath, true);
            const BenchRun read = as(kReader, 022, { u"lookup"_s, dta, u"lantern"_s });
            EXPECT_EQ(read.exitCode, 0) << read.errors.toStdString();
            EXPECT_EQ(read.output.trimmed(), beta + u"/beta3.txt;3|"_s);
            EXPECT_TRUE(read.errors.contains(u"could not"_s)) << read.errors.toStdString();
            EXPECT_TRUE(read.errors.contains(u"is in place"_s) && read.errors.contains(u"Permission denied"_s)
                && !read.errors.contains(u"not be put in place"_s))
                << read.errors.toStdString();
            EXPECT_TRUE(QFileInfo::exists(folderPath + u"/.N.install"_s));
            readOnlyFor(folderPath, false);
            EXPECT_EQ(lookup(dta, u"lantern"_s), beta + u"/beta3.txt;3|"_s);
            EXPECT_FALSE(QFileInfo::exists(folderPath + u"/.N.install"_s));
        }
    }
    EXPECT_GE(cases, 2);
}

namespace {

// The visible files of the database given the read permissions mode has
// (chmod go+r N/N.*, which leaves the hidden ones out).
void shareMembers(const QString &dta, int mode)
{
    const QDir folderPath = QFileInfo(dta).dir();
    for (const QString &name : folderPath.entryList({ u"N.*"_s }, QDir::Files))
        ::chmod(QFile::encodeName(folderPath.filePath(name)).constData(), mode_t(mode));
}

int modeOf(const QString &path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

} // namespace

// An owner with a creation mask of 077 shares the database with chmod
// go+r N/N.* and rebuilds it, with the same mask: every new member is as
// readable as the one it replaces, and one the old database lacked as its
// .dta, so another user still reads it; one the owner kept from the group
// stays so.
TEST_F(SharedDatabase, ARebuildKeepsTheMembersAsReadableAsBefore)
{
    const QString dta = privateDatabase(u"rebuilt"_s);
    const QDir folderPath = QFileInfo(dta).dir();
    ASSERT_EQ(modeOf(dta), 0600);
    shareMembers(dta, 0644);
    ASSERT_EQ(::chmod(QFile::encodeName(folderPath.filePath(u"N.CTG"_s)).constData(), 0640), 0);
    ASSERT_TRUE(QFile::remove(folderPath.filePath(u"N.DNF"_s)));

    const BenchRun rebuilt = as(kOwner, 077, { u"build"_s, alpha, dta });
    ASSERT_EQ(rebuilt.exitCode, 0) << rebuilt.errors.toStdString();
    for (const char *name : { "N.dta", "N.wrd", "N.pth", "N.DNF", "N.CTG" }) {
        SCOPED_TRACE(name);
        EXPECT_EQ(modeOf(folderPath.filePath(QString::fromLatin1(name))), name == std::string("N.CTG") ? 0640 : 0644);
    }
    const BenchRun read = as(kReader, 077, { u"lookup"_s, dta, u"harbour"_s });
    EXPECT_EQ(read.exitCode, 0) << read.errors.toStdString();
    EXPECT_EQ(read.output.trimmed(), alpha + u"/alpha2.txt;2|"_s);
}

// The hidden lock file is left out of chmod go+r N/N.*. The owner's next
// opening, a reader's or a writer's, gives it the read permissions of the
// .dta it lacks (never more, and it never takes any away), so that another
// user who may read the members reads under the lock at the owner's pace
// rather than from a copy.
TEST_F(SharedDatabase, TheOwnersOpeningLetsWhoeverReadsTheMembersTakeTheLock)
{
    const struct {
        const char *opening;
        int members; // their mode once shared
        int lockBefore;
        int lockAfter;
    } cases[] = {
        { "lookup", 0644, 0600, 0644 },
        { "add", 0644, 0600, 0644 },
        { "lookup", 0640, 0600, 0640 }, // the group only
        { "lookup", 0600, 0644, 0644 }, // the members private again
    };
    int where = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(u"%1, members %2, lock file %3"_s.arg(QString::fromLatin1(c.opening))
                         .arg(c.members, 0, 8)
                         .arg(c.lockBefore, 0, 8)
                         .toStdString());
        const QString dta = privateDatabase(u"locked%1"_s.arg(++where));
        const QString lock = QFileInfo(dta).dir().filePath(u".N.lock"_s);
        shareMembers(dta, c.members);
        ASSERT_EQ(::chmod(QFile::encodeName(lock).constData(), mode_t(c.lockBefore)), 0);
        // Another user who may read the members: whether the lookup took the lock.
        const bool othersRead = (c.members & 0004) != 0;
        const auto readerTakesTheLock = [&] {
            test::TracedBench reading({ lock }, u"flock"_s, {}, userWrapper(kReader), userEnvironment(kReader),
                { u"lookup"_s, dta, u"harbour"_s });
            const BenchRun got = reading.finished();
            EXPECT_EQ(got.exitCode, 0) << got.errors.toStdString();
            EXPECT_TRUE(got.output.contains(alpha + u"/alpha2.txt;2|"_s)) << got.output.toStdString();
            return reading.succeeded("LOCK_SH") > 0;
        };
        if (othersRead)
            EXPECT_FALSE(readerTakesTheLock());

        const QStringList opening = c.opening == std::string("add") ? QStringList { u"add"_s, dta, other }
                                                                      : QStringList { u"lookup"_s, dta, u"harbour"_s };
        const BenchRun opened = as(kOwner, 077, opening);
        EXPECT_EQ(opened.exitCode, 0) << opened.errors.toStdString();
        EXPECT_EQ(modeOf(lock), c.lockAfter);
        if (othersRead)
            EXPECT_TRUE(readerTakesTheLock());
    }
}

namespace {

gid_t groupOf(const QString &path)
{
    struct stat st { };
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_gid : gid_t(-1);
}

} // namespace

// An owner shares the database with a group only (chgrp G N/N.*, chmod
// g+r, none for others) and rebuilds it with a creation mask of 077. An
// owner in that group gives every new member, the stamp and the lock file
// the group with the read permissions, so that a reader of the group still
// reads, under the lock; the owner's next add keeps the stamp the group's.
// An owner no longer in it still rebuilds and is told the sharing narrowed,
// and no file is given to the owner's own group in its place.
TEST_F(SharedDatabase, ARebuildKeepsTheDatabaseSharedWithItsGroup)
{
    for (const bool ownerInGroup : { true, false }) {
        SCOPED_TRACE(ownerInGroup ? "the owner in the group" : "the owner no longer in the group");
        const QString dta = privateDatabase(ownerInGroup ? u"grouped"_s : u"left"_s);
        const QDir folderPath = QFileInfo(dta).dir();
        const QString lock = folderPath.filePath(u".N.lock"_s);
        const QStringList visible = folderPath.entryList({ u"N.*"_s }, QDir::Files);
        ASSERT_TRUE(visible.contains(u"N.stamp"_s)) << visible.join(u' ').toStdString();
        for (const QString &name : visible)
            ASSERT_EQ(
                ::chown(QFile::encodeName(folderPath.filePath(name)).constData(), uid_t(-1), gid_t(test::kGroup)), 0);
        shareMembers(dta, 0640);
        const QStringList reading { u"lookup"_s, dta, u"harbour"_s };
        const QString hit = alpha + u"/alpha2.txt;2|"_s;
        const BenchRun before = as(kReader, 077, reading, { test::kGroup });
        ASSERT_EQ(before.exitCode, 0) << before.errors.toStdString();
        ASSERT_EQ(before.output.trimmed(), hit);

        const BenchRun rebuilt
            = as(kOwner, 077, { u"build"_s, alpha, dta }, ownerInGroup ? QList<int> { test::kGroup } : QList<int> {});
        ASSERT_EQ(rebuilt.exitCode, 0) << rebuilt.errors.toStdString();
        if (!ownerInGroup) {
            EXPECT_TRUE(rebuilt.errors.contains(u"no longer shared"_s) && rebuilt.errors.contains(dta)
                && rebuilt.errors.contains(QString::number(test::kGroup)))
                << rebuilt.errors.toStdString();
            for (const QString &name : visible) {
                SCOPED_TRACE(name.toStdString());
                EXPECT_NE(groupOf(folderPath.filePath(name)), gid_t(test::kGroup));
                EXPECT_EQ(modeOf(folderPath.filePath(name)), 0600);
            }
            EXPECT_EQ(modeOf(lock), 0600);
            EXPECT_NE(as(kReader, 077, reading, { test::kGroup }).exitCode, 0);
            continue;
        }
        EXPECT_FALSE(rebuilt.errors.contains(u"shared"_s)) << rebuilt.errors.toStdString();
        for (const QString &name : visible + QStringList { u".N.lock"_s }) {
            SCOPED_TRACE(name.toStdString());
            EXPECT_EQ(groupOf(folderPath.filePath(name)), gid_t(test::kGroup));
            EXPECT_EQ(modeOf(folderPath.filePath(name)), 0640);
        }
        test::TracedBench reader(
            { lock }, u"flock"_s, {}, userWrapper(kReader, { test::kGroup }), userEnvironment(kReader), reading);
        const BenchRun read = reader.finished();
        EXPECT_EQ(read.exitCode, 0) << read.errors.toStdString();
        EXPECT_EQ(read.output.trimmed(), hit);
        EXPECT_GT(reader.succeeded("LOCK_SH"), 0) << "the reader read from a copy, without the lock";

        const BenchRun added = as(kOwner, 077, { u"add"_s, dta, other }, { test::kGroup });
        ASSERT_EQ(added.exitCode, 0) << added.errors.toStdString();
        EXPECT_EQ(groupOf(folderPath.filePath(u"N.stamp"_s)), gid_t(test::kGroup));
        EXPECT_EQ(modeOf(folderPath.filePath(u"N.stamp"_s)), 0640);
        const BenchRun found = as(kReader, 077, { u"lookup"_s, dta, u"compass"_s }, { test::kGroup });
        EXPECT_EQ(found.exitCode, 0) << found.errors.toStdString();
        EXPECT_EQ(found.output.trimmed(), other + u";4|"_s);
    }
}
