// A database is known by what it is: renumbered files, a copy, a move to another disk or a remount keep it, and what a killed program left in it is still its own.
#include "bench_process.h"
#include "database/database_identity.h"
#include "database/member_files.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace qiv;
using qiv::test::BenchRun;
using qiv::test::bench;
using qiv::test::PausedBench;

namespace {

qint64 inodeOf(const QString &path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? qint64(st.st_ino) : -1;
}

// Gives every file of the folder a new inode, its bytes unchanged, as an
// exFAT or FAT disk does at a remount or when the kernel forgets its inodes
// (and a copy does, with a new device number too): each file is copied and
// the copy renamed over it. The lock file stays, as a program may hold it.
void renumber(const QString &folder)
{
    const QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (name.endsWith(u".lock"_s))
            continue;
        const QString path = dir.filePath(name);
        const QString copy = dir.filePath(u".renumbering"_s);
        const qint64 was = inodeOf(path);
        ASSERT_TRUE(QFile::copy(path, copy)) << path.toStdString();
        ASSERT_EQ(::rename(QFile::encodeName(copy).constData(), QFile::encodeName(path).constData()), 0);
        ASSERT_NE(inodeOf(path), was);
    }
}

bool run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

class MovedDatabase : public test::BenchDatabaseTest {
protected:
    // What a killed program leaves: an add killed after it wrote its members
    // (before it deleted its journal) or at a sync of its journal, or a
    // build killed after its marker (at the first move into place).
    struct Leftover {
        const char *name;
        const char *fault;
        bool build;
        const char *leftFile;
    };
    static constexpr Leftover kLeftovers[] = {
        { "an add killed after its member writes", "exit:commit:1", false, ".N.add" },
        { "an add killed at a sync", "exit:sync:3", false, ".N.add" },
        { "a build killed after its marker", "exit:rename:7", true, ".N.install" },
    };

    // Builds the database of alpha, then lets the leftover's program die;
    // the words the next reader must find: beacon when the add is taken
    // back (nothing) or the build finished (in beta2).
    void leave(const Leftover &leftover, const QString &dta)
    {
        ASSERT_EQ(bench({ u"build"_s, alpha, dta }).exitCode, 0);
        const BenchRun killed = leftover.build ? bench({ u"build"_s, beta, dta }, QString::fromLatin1(leftover.fault))
                                               : bench({ u"add"_s, dta, added }, QString::fromLatin1(leftover.fault));
        ASSERT_EQ(killed.exitCode, 9) << killed.errors.toStdString();
        ASSERT_TRUE(QFileInfo::exists(QFileInfo(dta).dir().filePath(QString::fromLatin1(leftover.leftFile))));
    }
    // The reader settles what was left and answers from a whole database.
    void expectSettled(const Leftover &leftover, const QString &dta)
    {
        const BenchRun found = bench({ u"lookup"_s, dta, u"beacon"_s });
        EXPECT_EQ(found.exitCode, 0) << found.errors.toStdString();
        const QString beta2 = QFileInfo(beta).absoluteFilePath() + u"/beta2.txt;"_s;
        EXPECT_EQ(found.output.trimmed().startsWith(beta2), leftover.build) << found.output.toStdString();
        if (!leftover.build)
            EXPECT_EQ(found.output.trimmed(), QString());
        EXPECT_FALSE(QFileInfo::exists(QFileInfo(dta).dir().filePath(QString::fromLatin1(leftover.leftFile))));
        expectSound(dta);
    }

    void SetUp() override
    {
        alpha = folder(u"alpha"_s, u"harbour"_s, 2);
        beta = folder(u"beta"_s, u"beacon"_s, 2);
        added = home.writeFile(u"new/added.txt"_s, u"harbour lantern beacon "_s.repeated(5).toUtf8());
    }

    QString alpha;
    QString beta;
    QString added;
};

} // namespace

// What a killed add or build left is settled by the next reader after the
// folder's files were given new inode numbers in place, copied to another
// folder (with their times, and without), or moved to another file system:
// the journal and the marker name the database by its stamp, which all of
// these keep.
TEST_F(MovedDatabase, WhatAKillLeftIsSettledWhereverTheFolderWent)
{
    enum class Move { Renumbered, CopiedWithTimes, Copied, MovedToAnotherDisk };
    const struct {
        const char *name;
        Move move;
    } moves[] = {
        { "files renumbered in place", Move::Renumbered },
        { "copied with cp -a", Move::CopiedWithTimes },
        { "copied with cp -r", Move::Copied },
        { "moved to another file system", Move::MovedToAnotherDisk },
    };
    for (const Leftover &leftover : kLeftovers)
        for (const auto &move : moves) {
            SCOPED_TRACE(std::string(leftover.name) + ", " + move.name);
            const QString dta = db(u"d"_s);
            leave(leftover, dta);
            const QString from = QFileInfo(dta).absolutePath();
            QString to = home.path() + u"/copied"_s;
            switch (move.move) {
            case Move::Renumbered:
                renumber(from);
                to = from;
                break;
            case Move::CopiedWithTimes:
                ASSERT_TRUE(run(u"cp"_s, { u"-a"_s, from, to }));
                break;
            case Move::Copied:
                ASSERT_TRUE(run(u"cp"_s, { u"-r"_s, from, to }));
                break;
            case Move::MovedToAnotherDisk: {
                struct stat here {}, there {};
                if (!QFileInfo(u"/dev/shm"_s).isDir() || ::stat("/dev/shm", &there) != 0
                    || ::stat(QFile::encodeName(from).constData(), &here) != 0 || here.st_dev == there.st_dev)
                    continue; // no other file system to move to here
                to = u"/dev/shm/qiv-moved-%1"_s.arg(::getpid());
                QDir(to).removeRecursively();
                ASSERT_TRUE(run(u"mv"_s, { from, to }));
                break;
            }
            }
            expectSettled(leftover, to + u"/N.dta"_s);
            if (to != from)
                QDir(to).removeRecursively();
            QDir(from).removeRecursively();
        }
}

// A listing names the database it was read from: files given new inode
// numbers (an exFAT disk remounted) are still that database, and a rebuild
// is another even where its files took the old ones' inode numbers (ext4
// without birth times reuses a freed inode at once): written here into the
// old files in place, stamp included.
TEST_F(MovedDatabase, AListingKnowsItsDatabaseByItsStampNotByItsInodes)
{
    const QString dta = db(u"d"_s);
    ASSERT_EQ(bench({ u"build"_s, alpha, dta }).exitCode, 0);
    const DatabaseIdentity listed = DatabaseIdentity::forListing(dta);
    ASSERT_TRUE(listed.isKnown());

    renumber(QFileInfo(dta).absolutePath());
    const Result<DatabaseIdentity> renumbered = DatabaseIdentity::of(dta);
    ASSERT_TRUE(renumbered.isOk()) << renumbered.status().message().toStdString();
    EXPECT_TRUE(listed.matches(renumbered.value()));

    const QString other = db(u"other"_s);
    ASSERT_EQ(bench({ u"build"_s, beta, other }).exitCode, 0);
    const QDir from = QFileInfo(other).dir();
    for (const QString &name : from.entryList(QDir::Files | QDir::Hidden)) {
        if (name.endsWith(u".lock"_s))
            continue;
        QFile source(from.filePath(name));
        QFile target(QFileInfo(dta).dir().filePath(name));
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        const qint64 inode = inodeOf(target.fileName());
        ASSERT_TRUE(target.open(QIODevice::WriteOnly | QIODevice::Truncate)) << name.toStdString();
        target.write(source.readAll());
        target.close();
        ASSERT_EQ(inodeOf(target.fileName()), inode);
    }
    const Result<DatabaseIdentity> rebuilt = DatabaseIdentity::of(dta);
    ASSERT_TRUE(rebuilt.isOk());
    EXPECT_FALSE(listed.matches(rebuilt.value()));
}

// A build over a database whose files are given new inode numbers while it
// reads its documents (a long build on a USB stick, the kernel forgetting
// the stick's inodes) installs: nothing changed the database.
TEST_F(MovedDatabase, ABuildInstallsOverADatabaseRenumberedWhileItRan)
{
    const QString dta = db(u"d"_s);
    ASSERT_EQ(bench({ u"build"_s, alpha, dta }).exitCode, 0);
    PausedBench build({ u"build"_s, beta, dta }, u"read:1"_s);
    ASSERT_TRUE(build.reached());
    renumber(QFileInfo(dta).absolutePath());
    const BenchRun built = build.go();
    EXPECT_EQ(built.exitCode, 0) << built.errors.toStdString();
    EXPECT_TRUE(lookup(dta, u"beacon"_s).startsWith(beta + u"/beta2.txt;"_s));
    expectSound(dta);
}

// On a real exFAT disk, unmounted and mounted again after a kill (its inode
// numbers are new then): the next reader settles what was left. Needs a loop
// device and exfat-fuse, so root; skipped where either is missing.
TEST_F(MovedDatabase, OnARemountedExfatDiskWhatAKillLeftIsSettled)
{
    const QString mkfs = QStandardPaths::findExecutable(u"mkfs.exfat"_s);
    const QString mountExfat = QStandardPaths::findExecutable(u"mount.exfat-fuse"_s);
    const QString losetup = QStandardPaths::findExecutable(u"losetup"_s);
    if (::geteuid() != 0 || mkfs.isEmpty() || mountExfat.isEmpty() || losetup.isEmpty()
        || !QFileInfo::exists(u"/dev/fuse"_s))
        GTEST_SKIP() << "mounting an exFAT disk needs root, losetup, mkfs.exfat, exfat-fuse and /dev/fuse";
    const QString image = home.path() + u"/disk.img"_s;
    const QString mountPoint = home.path() + u"/disk"_s;
    ASSERT_TRUE(QDir().mkpath(mountPoint));
    {
        QFile disk(image);
        ASSERT_TRUE(disk.open(QIODevice::WriteOnly));
        ASSERT_TRUE(disk.resize(64 << 20));
    }
    ASSERT_TRUE(run(mkfs, { image }));
    QProcess attach;
    attach.start(losetup, { u"-f"_s, u"--show"_s, image });
    if (!attach.waitForFinished(30000) || attach.exitCode() != 0)
        GTEST_SKIP() << "no loop device: " << attach.readAllStandardError().toStdString();
    const QString device = QString::fromUtf8(attach.readAllStandardOutput()).trimmed();
    struct Detach {
        QString losetup, device, mountPoint;
        ~Detach()
        {
            run(u"umount"_s, { mountPoint });
            run(losetup, { u"-d"_s, device });
        }
    } detach { losetup, device, mountPoint };
    const auto mount = [&] { return run(mountExfat, { device, mountPoint }); };
    if (!mount())
        GTEST_SKIP() << "exfat-fuse cannot mount here";
    for (const Leftover &leftover : kLeftovers) {
        SCOPED_TRACE(leftover.name);
        const QString dta = mountPoint + u"/d/N.dta"_s;
        leave(leftover, dta);
        ASSERT_TRUE(run(u"umount"_s, { mountPoint }));
        ASSERT_TRUE(mount());
        expectSettled(leftover, dta);
        QDir(mountPoint + u"/d"_s).removeRecursively();
    }
}
