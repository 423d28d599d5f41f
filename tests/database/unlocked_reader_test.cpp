// A reader that cannot open a database's lock file, met by another program's rebuild or add: it reads wholly one
// database or says why not.
#include "traced_bench.h"
#include "two_users.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>

#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace qiv;
using test::bench;
using test::BenchRun;
using test::kReader;
using test::PausedBench;

namespace {

// Why another user's reader cannot open the lock file of root's database.
enum class Unopenable {
    Private, // made under a creation mask of 077, the members then shared by chmod a+r N.*
    Missing, // left out by a copy of the visible files, in a folder the reader may not write
    // Another user's, private (an earlier version's): unlike the owner's
    // own, root's openings leave it so.
    Foreign,
};

class UnlockedReader : public test::TwoUsersTest {
protected:
    void SetUp() override
    {
        test::TwoUsersTest::SetUp();
        if (IsSkipped())
            return;
        beta = folder(u"beta"_s, u"harbour"_s, 3);
        ::chmod(QFile::encodeName(beta).constData(), 0755);
        for (const QString &name : QDir(beta).entryList(QDir::Files))
            ::chmod(QFile::encodeName(beta + u'/' + name).constData(), 0644);
    }

    // Root's database of alpha, every member readable by everyone, whose
    // lock file the reader cannot open.
    QString sharedDatabase(const QString &where, Unopenable why)
    {
        const QString dta = db(where);
        const QString folderPath = QFileInfo(dta).absolutePath();
        EXPECT_EQ(bench({ u"build"_s, alpha, dta }).exitCode, 0);
        ::chmod(QFile::encodeName(folderPath).constData(), 0755);
        for (const QString &name : QDir(folderPath).entryList(QDir::Files))
            ::chmod(QFile::encodeName(folderPath + u'/' + name).constData(), 0644);
        const QByteArray lock = QFile::encodeName(folderPath + u"/.N.lock"_s);
        if (why == Unopenable::Missing)
            EXPECT_EQ(::unlink(lock.constData()), 0);
        else
            EXPECT_EQ(::chmod(lock.constData(), 0600), 0);
        if (why == Unopenable::Foreign)
            EXPECT_EQ(::chown(lock.constData(), test::kOwner, test::kOwner), 0);
        return dta;
    }
    BenchRun read(const QString &dta, const QString &word = u"harbour"_s)
    {
        return as(kReader, 022, { u"lookup"_s, dta, word });
    }

    QString beta;
    // The answers of the database of alpha and of beta, which put the word in
    // another document: a reader that mixed them would name a document of one
    // by the number of the other.
    QString oldAnswer() const { return alpha + u"/alpha2.txt;2|"_s; }
    QString newAnswer() const { return beta + u"/beta3.txt;3|"_s; }

    // A reader that met a rebuild between its opens answers wholly from one
    // database, or says that it changed.
    void expectOneDatabaseOrChanged(const BenchRun &got) const
    {
        const QString answer = got.output.trimmed();
        if (got.exitCode == 0)
            EXPECT_TRUE(answer == oldAnswer() || answer == newAnswer()) << answer.toStdString();
        else
            EXPECT_TRUE(got.exitCode == 1 && got.errors.contains(u"changed"_s) && answer.isEmpty())
                << got.exitCode << got.errors.toStdString();
    }
};

// What strace injects to hold the first traced call of a name, from its
// return (a file open, a status looked at), for the given time.
QString heldOnReturn(const QString &call, int seconds, int when = 1)
{
    return u"%1:delay_exit=%2:when=%3"_s.arg(call).arg(qint64(seconds) * 1000000).arg(when);
}

// A read-only bind mount of a folder, as a sandbox, a container's volume or
// a read-only share of a folder others write shows it; gone with the object.
class ReadOnlyMount {
public:
    ReadOnlyMount(const QString &folder, const QString &at)
        : m_at(at)
    {
        QDir().mkpath(at);
        ::chmod(QFile::encodeName(at).constData(), 0755);
        m_mounted = test::ranWell(u"mount"_s, { u"--bind"_s, folder, at });
        m_readOnly = m_mounted && test::ranWell(u"mount"_s, { u"-o"_s, u"remount,ro,bind"_s, at });
    }
    ~ReadOnlyMount()
    {
        if (m_mounted)
            (void)test::ranWell(u"umount"_s, { m_at });
    }
    ReadOnlyMount(const ReadOnlyMount &) = delete;
    ReadOnlyMount &operator=(const ReadOnlyMount &) = delete;

    // Whether it was mounted (root may be refused the right to mount).
    bool mounted() const { return m_mounted; }
    bool readOnly() const { return m_readOnly; }
    const QString &at() const { return m_at; }
    QString dta() const { return m_at + u"/N.dta"_s; }

private:
    QString m_at;
    bool m_mounted = false;
    bool m_readOnly = false;
};

} // namespace

// Root rebuilds the database from other documents while another user's
// reader, which cannot open the lock file, is between its opens of the
// members: held by strace in its open of the path file (the repro of a user
// whose database another shares by chmod), or paused by the seam. A lookup
// answers wholly from the old database or wholly from the new, never a
// mix; a deep scan, which reads documents for long, says the database
// changed when it takes its lock again.
TEST_F(UnlockedReader, ARebuildBetweenItsOpensIsNeverReadAsAMix)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(u"strace"_s).isEmpty()) << "scripts/install-deps installs strace";
    const struct {
        const char *name;
        Unopenable why;
        const char *command;
        const char *pausedAt; // none: held by strace in the open of the path file
    } cases[] = {
        { "a lookup held in an open, the lock file private", Unopenable::Private, "lookup", nullptr },
        { "a lookup paused between opens, the lock file missing", Unopenable::Missing, "lookup", "open:3" },
        { "a deep scan paused at a document, the lock file private", Unopenable::Private, "deep", "read:1" },
    };
    int where = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString dta = sharedDatabase(u"rebuilt%1"_s.arg(++where), c.why);
        const QStringList command { QString::fromLatin1(c.command), dta, u"harbour"_s };
        std::optional<PausedBench> paused;
        std::optional<test::TracedBench> held;
        if (c.pausedAt) {
            paused.emplace(command, QString::fromLatin1(c.pausedAt), userWrapper(kReader), userEnvironment(kReader));
            ASSERT_TRUE(paused->reached());
        } else {
            held.emplace(QStringList { QFileInfo(dta).dir().filePath(u"N.pth"_s) }, u"openat"_s,
                QStringList { heldOnReturn(u"openat"_s, 3) }, userWrapper(kReader), userEnvironment(kReader), command);
            ASSERT_TRUE(held->held());
        }
        const BenchRun rebuilt = bench({ u"build"_s, beta, dta });
        ASSERT_EQ(rebuilt.exitCode, 0) << rebuilt.errors.toStdString();
        const BenchRun got = paused ? paused->go() : held->finished();
        expectOneDatabaseOrChanged(got);
        expectSound(dta);
    }
}

// Root adds a document, paused by the seam as it writes the members, while
// another user's reader that cannot open the lock file reads: before the
// add has written anything the database is whole beside its journal, and is
// read as it is, the journal said to be a change that may be under way
// (never one cut short); once it has, the reader cannot tell a live add from one
// cut short, nor take it back, and says so truthfully, naming the lock file
// and why it could not open it. Once the add is done it reads it whole.
TEST_F(UnlockedReader, ALiveAddIsNeverReadHalfDone)
{
    const QString added = home.writeFile(u"new/added.txt"_s, u"harbour lantern beacon "_s.repeated(5).toUtf8());
    const struct {
        const char *pausedAt;
        bool written; // whether the add has written members by then
    } cases[] = { { "write:2", false }, { "write:4", true } };
    int where = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.pausedAt);
        const QString dta = sharedDatabase(u"added%1"_s.arg(++where), Unopenable::Foreign);
        const QString lock = QFileInfo(dta).dir().filePath(u".N.lock"_s);
        PausedBench add({ u"add"_s, dta, added }, QString::fromLatin1(c.pausedAt));
        ASSERT_TRUE(add.reached());
        ASSERT_TRUE(QFileInfo::exists(QFileInfo(dta).dir().filePath(u".N.add"_s)));
        const BenchRun during = read(dta);
        if (c.written) {
            EXPECT_EQ(during.exitCode, 1);
            EXPECT_TRUE(during.output.trimmed().isEmpty()) << during.output.toStdString();
            EXPECT_TRUE(
                during.errors.contains(u"is being changed by another program, or a change to it was cut short"_s))
                << during.errors.toStdString();
            EXPECT_TRUE(during.errors.contains(u"Cannot lock "_s + lock + u": "_s)) << during.errors.toStdString();
        } else {
            EXPECT_EQ(during.exitCode, 0) << during.errors.toStdString();
            EXPECT_EQ(during.output.trimmed().toStdString(), oldAnswer().toStdString());
            // It cannot know that the add is cut short: it is under way.
            EXPECT_FALSE(during.errors.contains(u"cut-short"_s)) << during.errors.toStdString();
            EXPECT_TRUE(during.errors.contains(u"may be under way, or it may have been cut short"_s))
                << during.errors.toStdString();
        }
        const BenchRun done = add.go();
        ASSERT_EQ(done.exitCode, 0) << done.errors.toStdString();
        const BenchRun after = read(dta);
        EXPECT_EQ(after.exitCode, 0) << after.errors.toStdString();
        // The added document holds the word most often: its hit comes first.
        EXPECT_EQ(after.output.trimmed().toStdString(), (added + u";4|"_s + oldAnswer()).toStdString());
    }
}

// A read-only mount is no proof that nobody writes: another mount of the
// same file system may (a sandbox's folder, a container's volume, a
// read-only share of a folder others write). Another user's reader on a
// read-only bind mount of the folder, that cannot open the lock file there
// (private, or missing and not to be made), is paused between its opens
// while root rebuilds the database through the writable path: it answers
// wholly from the old database or wholly from the new, or says that it
// changed; never a mix, as a reader in place would give.
TEST_F(UnlockedReader, AReadOnlyMountIsNoProofThatNobodyWrites)
{
    const struct {
        const char *name;
        Unopenable why;
    } cases[] = {
        { "the lock file private", Unopenable::Private },
        { "the lock file missing", Unopenable::Missing },
    };
    int where = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString dta = sharedDatabase(u"mounted%1"_s.arg(++where), c.why);
        const ReadOnlyMount mount(QFileInfo(dta).absolutePath(), home.path() + u"/readonly%1"_s.arg(where));
        if (!mount.mounted())
            GTEST_SKIP() << "a read-only bind mount needs the right to mount";
        ASSERT_TRUE(mount.readOnly());
        // Held before its third open of a member, in place or to copy it.
        PausedBench paused(
            { u"lookup"_s, mount.dta(), u"harbour"_s }, u"open:3"_s, userWrapper(kReader), userEnvironment(kReader));
        ASSERT_TRUE(paused.reached());
        const BenchRun rebuilt = bench({ u"build"_s, beta, dta });
        ASSERT_EQ(rebuilt.exitCode, 0) << rebuilt.errors.toStdString();
        const BenchRun got = paused.go();
        expectOneDatabaseOrChanged(got);
        EXPECT_EQ(read(mount.dta()).output.trimmed().toStdString(), newAnswer().toStdString());
    }
}

// A database too large to be copied into memory is refused by a reader
// that cannot open its lock file, with the reason; never read unlocked, on
// a read-only mount too. Once the owner has opened it (and so made its lock
// file with the .dta's read permissions), the same reader on the read-only
// mount reads it under the lock, in place; and a reader that holds the lock
// reads it as ever.
TEST_F(UnlockedReader, ALargeDatabaseIsReadOnlyUnderItsLock)
{
    const QString dta = sharedDatabase(u"large"_s, Unopenable::Missing);
    // A category tree of 300 MB that takes no room: the lookup never reads it.
    QFile tree(QFileInfo(dta).dir().filePath(u"N.CTG"_s));
    ASSERT_TRUE(tree.open(QIODevice::ReadWrite) && tree.resize(300LL * 1024 * 1024));
    tree.close();
    const ReadOnlyMount mount(QFileInfo(dta).absolutePath(), home.path() + u"/readonly"_s);
    for (const QString &path : { dta, mount.dta() }) {
        if (path == mount.dta() && !mount.mounted())
            GTEST_SKIP() << "a read-only bind mount needs the right to mount";
        SCOPED_TRACE(path.toStdString());
        const BenchRun refused = read(path);
        EXPECT_EQ(refused.exitCode, 1);
        EXPECT_TRUE(refused.errors.contains(u"cannot be read without its lock"_s)) << refused.errors.toStdString();
        EXPECT_TRUE(refused.errors.contains(u"MB are more than"_s)) << refused.errors.toStdString();
        EXPECT_TRUE(refused.errors.contains(u"it is not there, and only the owner of N.dta"_s))
            << refused.errors.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(mount.at() + u"/.N.lock"_s));

    EXPECT_EQ(lookup(dta, u"harbour"_s).toStdString(), oldAnswer().toStdString());
    const BenchRun locked = read(mount.dta());
    EXPECT_EQ(locked.exitCode, 0) << locked.errors.toStdString();
    EXPECT_EQ(locked.output.trimmed().toStdString(), oldAnswer().toStdString());
}

// What sits in a member's place is judged without the lock as under it: a
// named pipe is no member, never an empty one that answers "no hits"; and
// sparse members whose sizes together pass what a number holds are too
// large to copy, never a total that wraps below the cap.
TEST_F(UnlockedReader, WhatIsNoMemberIsRefusedWithoutTheLock)
{
    const QString sparse = home.path() + u"/sparse"_s;
    ASSERT_TRUE(QDir().mkpath(sparse));
    // Files of 2^62 bytes need a file system that takes them (ext4 stops at 16 TiB).
    const bool onTmpfs = test::ranWell(u"mount"_s, { u"-t"_s, u"tmpfs"_s, u"tmpfs"_s, sparse });
    const auto unmount = qScopeGuard([&] {
        if (onTmpfs)
            (void)test::ranWell(u"umount"_s, { sparse });
    });
    if (!onTmpfs)
        GTEST_SKIP() << "a tmpfs mount needs the right to mount";
    const struct {
        const char *name;
        const char *where;
        std::function<void(const QString &folder)> put;
        QString said;
    } cases[] = {
        { "a named pipe in the path file's place", "piped",
            [](const QString &folder) {
                const QByteArray pth = QFile::encodeName(folder + u"/N.pth"_s);
                ASSERT_EQ(::unlink(pth.constData()), 0);
                ASSERT_EQ(::mkfifo(pth.constData(), 0644), 0);
                ::chmod(pth.constData(), 0644);
            },
            u"/N.pth: it is not a file"_s },
        { "two sparse members of 2^62 bytes", "sparse",
            [](const QString &folder) {
                for (const QString &name : { u"N.CTG"_s, u"N.RCS"_s })
                    ASSERT_EQ(::truncate(QFile::encodeName(folder + u'/' + name).constData(), off_t(1) << 62), 0)
                        << name.toStdString() << ": " << std::strerror(errno);
            },
            u"MB are more than"_s },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString dta = sharedDatabase(QString::fromLatin1(c.where), Unopenable::Private);
        for (const QString &name : { u"N.CTG"_s, u"N.RCS"_s }) {
            QFile made(QFileInfo(dta).dir().filePath(name));
            ASSERT_TRUE(made.open(QIODevice::Append));
            made.close();
            ::chmod(QFile::encodeName(made.fileName()).constData(), 0644);
        }
        c.put(QFileInfo(dta).absolutePath());
        const BenchRun got = read(dta);
        EXPECT_EQ(got.exitCode, 1) << got.output.toStdString();
        EXPECT_TRUE(got.output.trimmed().isEmpty()) << got.output.toStdString();
        EXPECT_TRUE(got.errors.contains(c.said)) << got.errors.toStdString();
    }
}

// Features that open the database once a record (a document's information,
// a word's record) read it without the lock from one copy while nothing
// changes: 200 openings of another user's reader open the information file
// with the first alone (to copy it, and to print its ends for the stamp the
// copy is known by). A change meanwhile (root adds a document while the second opening
// is paused) is read: that opening copies the database again.
TEST_F(UnlockedReader, OpeningsWhileNothingChangesCopyTheDatabaseOnce)
{
    const QString dta = sharedDatabase(u"records"_s, Unopenable::Foreign);
    const QString folderPath = QFileInfo(dta).absolutePath();
    const QString information = folderPath + u"/N.DNF"_s;
    const QStringList command { u"docinfo"_s, dta, u"200"_s };
    {
        test::TracedBench reading(
            { information }, u"openat"_s, {}, userWrapper(kReader), userEnvironment(kReader), command);
        const BenchRun got = reading.finished();
        ASSERT_EQ(got.exitCode, 0) << got.errors.toStdString();
        EXPECT_EQ(got.output.count(u'\n'), 200);
        EXPECT_TRUE(got.output.startsWith(u"1;"_s) && got.output.contains(u"ledger"_s)) << got.output.toStdString();
        EXPECT_LE(reading.succeeded("N.DNF"), 2);
    }

    // The second opening is paused before it tries the lock file.
    const QString added = home.writeFile(u"new/added.txt"_s, u"harbour lantern beacon "_s.repeated(5).toUtf8());
    PausedBench second(
        { u"docinfo"_s, dta, u"4"_s }, u"lock:2"_s, userWrapper(kReader), userEnvironment(kReader));
    ASSERT_TRUE(second.reached());
    const BenchRun add = bench({ u"add"_s, dta, added });
    ASSERT_EQ(add.exitCode, 0) << add.errors.toStdString();
    const BenchRun got = second.go();
    ASSERT_EQ(got.exitCode, 0) << got.errors.toStdString();
    const QStringList lines = got.output.trimmed().split(u'\n');
    ASSERT_EQ(lines.size(), 4) << got.output.toStdString();
    EXPECT_TRUE(lines[0].contains(u"ledger"_s)) << lines[0].toStdString();
    EXPECT_TRUE(lines[3].contains(u"lantern"_s)) << lines[3].toStdString();
}

// Another program puts right what a killed add left (root's reader takes
// it back) while another user's reader without the lock is judging it: the
// journal goes between two looks at it, or a member is cut while it is read.
// What fails there is the change, not the database: the reader looks again
// and reads the database as the undo left it. (strace holds the reader long
// enough for root's lookup to settle, a sanitized one under load too.)
TEST_F(UnlockedReader, AChangeBeingMendedIsLookedAtAgain)
{
    const QString added = home.writeFile(u"new/added.txt"_s, u"harbour lantern beacon "_s.repeated(5).toUtf8());
    const struct {
        const char *name;
        const char *file; // the reader is held in a call on this file
        const char *call;
        int when;
    } cases[] = {
        { "the journal deleted between its looks at it", ".N.add", "statx", 2 },
        { "a member cut while it is read", "N.DNF", "openat", 1 },
    };
    int where = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString dta = sharedDatabase(u"mended%1"_s.arg(++where), Unopenable::Foreign);
        const QString folderPath = QFileInfo(dta).absolutePath();
        ASSERT_EQ(bench({ u"add"_s, dta, added }, u"exit:commit:1"_s).exitCode, 9);
        for (const QString &name : QDir(folderPath).entryList(QDir::Files | QDir::Hidden))
            if (name != u".N.lock"_s)
                ::chmod(QFile::encodeName(folderPath + u'/' + name).constData(), 0644);
        test::TracedBench reading({ folderPath + u'/' + QString::fromLatin1(c.file) }, QString::fromLatin1(c.call),
            { heldOnReturn(QString::fromLatin1(c.call), 5, c.when) }, userWrapper(kReader),
            userEnvironment(kReader), { u"lookup"_s, dta, u"harbour"_s });
        ASSERT_TRUE(reading.held());
        EXPECT_EQ(lookup(dta, u"harbour"_s).toStdString(), oldAnswer().toStdString());
        ASSERT_FALSE(QFileInfo::exists(folderPath + u"/.N.add"_s));
        const BenchRun got = reading.finished();
        EXPECT_EQ(got.exitCode, 0) << got.errors.toStdString();
        EXPECT_EQ(got.output.trimmed().toStdString(), oldAnswer().toStdString());
    }
}

// A member that cannot be looked at once open (strace fails the status call
// on its descriptor) is named in the refusal, never "an open file".
TEST_F(UnlockedReader, AnOpenMemberThatCannotBeLookedAtIsNamed)
{
    const QString dta = sharedDatabase(u"unseen"_s, Unopenable::Private);
    const QString words = QFileInfo(dta).dir().filePath(u"N.wrd"_s);
    test::TracedBench reading({ words }, u"statx"_s, { u"statx:error=EIO:when=2"_s }, userWrapper(kReader),
        userEnvironment(kReader), { u"lookup"_s, dta, u"harbour"_s });
    const BenchRun got = reading.finished();
    EXPECT_EQ(got.exitCode, 1) << got.output.toStdString();
    EXPECT_TRUE(got.errors.contains(words + u" cannot be looked at once open: Input/output error"_s))
        << got.errors.toStdString() << reading.log().toStdString();
}
