// The database's lock: counted within one program, exclusive between two, and never split by a removal.
#include "database/database_lock.h"

#include "support/temp_home.h"

#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <optional>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace qiv;
using namespace Qt::StringLiterals;

namespace {

// Another program holding the writer lock of dta until it is ended.
class OtherProgram {
public:
    explicit OtherProgram(const QString &dta)
    {
        int ready[2];
        if (::pipe(ready) != 0)
            return;
        m_child = ::fork();
        if (m_child == 0) {
            const dbfiles::WriterLock writer(dta);
            const char held = writer ? 'y' : 'n';
            (void)::write(ready[1], &held, 1);
            ::pause();
            ::_exit(0);
        }
        ::close(ready[1]);
        char held = 0;
        m_held = ::read(ready[0], &held, 1) == 1 && held == 'y';
        ::close(ready[0]);
    }
    ~OtherProgram() { end(); }
    bool holds() const { return m_held; }
    void end()
    {
        if (m_child > 0) {
            ::kill(m_child, SIGKILL);
            ::waitpid(m_child, nullptr, 0);
        }
        m_child = -1;
    }

private:
    pid_t m_child = -1;
    bool m_held = false;
};

} // namespace

TEST(DatabaseLock, TheLockFileIsAHiddenCompanionOfTheDatabase)
{
    EXPECT_EQ(dbfiles::lockFilePath(u"/x/Law/Law.dta"_s), u"/x/Law/.Law.lock"_s);
    EXPECT_TRUE(dbfiles::isLockFileName(u".Law.lock"_s));
    EXPECT_FALSE(dbfiles::isLockFileName(u"Law.lock"_s));
    EXPECT_FALSE(dbfiles::isLockFileName(u".lock"_s));
}

// Within one program, takes nest whatever their kind.
TEST(DatabaseLock, TakesNestWithinOneProgram)
{
    test::TempHome home;
    const QString dta = home.path() + u"/Law/Law.dta"_s;
    home.writeFile(u"Law/Law.dta"_s, "");
    const dbfiles::ReaderLock reader(dta, 0);
    ASSERT_TRUE(reader);
    {
        const dbfiles::WriterLock writer(dta, 0);
        ASSERT_TRUE(writer);
        const dbfiles::WriterLock again(dta, 0);
        const dbfiles::ReaderLock inner(dta, 0);
        EXPECT_TRUE(again);
        EXPECT_TRUE(inner);
    }
    // From another thread of the program too.
    bool taken = false;
    QThread *thread = QThread::create([&] { taken = bool(dbfiles::WriterLock(dta, 0)); });
    thread->start();
    thread->wait();
    delete thread;
    EXPECT_TRUE(taken);
}

// Between two programs the writer lock is exclusive: a writer and a reader
// wait, then say that the database is in use; once it is let go they go ahead.
TEST(DatabaseLock, AnotherProgramsWriterHoldsEveryoneOff)
{
    test::TempHome home;
    const QString dta = home.path() + u"/Law/Law.dta"_s;
    home.writeFile(u"Law/Law.dta"_s, "");
    OtherProgram other(dta);
    ASSERT_TRUE(other.holds());
    const dbfiles::WriterLock writer(dta, 50);
    EXPECT_FALSE(writer);
    EXPECT_TRUE(writer.status().message().contains(u"is in use by another program"_s))
        << writer.status().message().toStdString();
    EXPECT_TRUE(writer.status().message().contains(dta)) << writer.status().message().toStdString();
    EXPECT_FALSE(dbfiles::ReaderLock(dta, 50));
    other.end();
    EXPECT_TRUE(dbfiles::WriterLock(dta, 50));
    EXPECT_TRUE(dbfiles::ReaderLock(dta, 50));
}

// A database removed while another program waits: the lock file goes while
// the writer holds it, and whoever took the old file starts over on a new one.
TEST(DatabaseLock, ARemovedLockFileIsNeverHeldBesideANewOne)
{
    test::TempHome home;
    const QString dta = home.path() + u"/Law/Law.dta"_s;
    home.writeFile(u"Law/Law.dta"_s, "");
    {
        dbfiles::WriterLock writer(dta, 0);
        ASSERT_TRUE(writer);
        writer.removeLockFile();
        EXPECT_FALSE(QFileInfo::exists(dbfiles::lockFilePath(dta)));
    }
    OtherProgram other(dta);
    ASSERT_TRUE(other.holds());
    EXPECT_FALSE(dbfiles::WriterLock(dta, 50));
    EXPECT_FALSE(dbfiles::removeUnusedLockFile(dbfiles::lockFilePath(dta)));
    other.end();
    EXPECT_TRUE(dbfiles::removeUnusedLockFile(dbfiles::lockFilePath(dta)));
    EXPECT_FALSE(QFileInfo::exists(dbfiles::lockFilePath(dta)));
}

// A folder where the lock file cannot be made, on a file system others can
// write, gives a reader no lock: it is refused, and told that it may read
// only a copy it checks; a writer is refused there.
TEST(DatabaseLock, AFolderThatCannotHoldTheLockFileGivesAReaderNoLock)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "the superuser writes every folder";
    test::TempHome home;
    const QString dta = home.path() + u"/Law/Law.dta"_s;
    home.writeFile(u"Law/Law.dta"_s, "");
    const QString folder = home.path() + u"/Law"_s;
    ASSERT_TRUE(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    const dbfiles::ReaderLock reader(dta, 0);
    const bool written = bool(dbfiles::WriterLock(dta, 0));
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_FALSE(reader);
    EXPECT_TRUE(reader.lockFileUnopenable());
    EXPECT_FALSE(written);
}

// A lock file is made only so that the database's owner can always open it,
// whatever the maker's creation mask: by the owner with the .dta's read
// permissions; by a writer that is not the owner readable by everyone (it
// holds nothing); never by a reader that is not the owner, which is refused
// as one whose lock file cannot be opened. With no .dta yet (a first build)
// a writer makes it under its creation mask.
TEST(DatabaseLock, ALockFileIsMadeOnlySoThatTheOwnerCanOpenIt)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "another user's database is made by root";
    constexpr uid_t kOther = 61000;
    const struct {
        const char *name;
        std::optional<uid_t> dtaOwner; // none: no .dta
        mode_t dtaMode;
        bool writer;
        std::optional<mode_t> made; // none: not made
    } cases[] = {
        { "the owner's reader", 0, 0640, false, 0640 },
        { "the owner's writer", 0, 0604, true, 0604 },
        { "another user's writer", kOther, 0600, true, 0644 },
        { "another user's reader", kOther, 0644, false, std::nullopt },
        { "a first build", std::nullopt, 0, true, 0600 },
    };
    const mode_t mask = ::umask(077);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        test::TempHome home;
        const QString dta = home.path() + u"/Law/Law.dta"_s;
        home.writeFile(u"Law/Law.wrd"_s, "");
        if (c.dtaOwner) {
            home.writeFile(u"Law/Law.dta"_s, "");
            ASSERT_EQ(::chown(QFile::encodeName(dta).constData(), *c.dtaOwner, *c.dtaOwner), 0);
            ASSERT_EQ(::chmod(QFile::encodeName(dta).constData(), c.dtaMode), 0);
        }
        bool taken = false;
        bool unopenable = false;
        if (c.writer) {
            taken = bool(dbfiles::WriterLock(dta, 0));
        } else {
            const dbfiles::ReaderLock reader(dta, 0);
            taken = bool(reader);
            unopenable = reader.lockFileUnopenable();
        }
        EXPECT_EQ(taken, c.made.has_value());
        EXPECT_EQ(unopenable, !c.made.has_value());
        struct stat lock {};
        const bool there = ::stat(QFile::encodeName(dbfiles::lockFilePath(dta)).constData(), &lock) == 0;
        EXPECT_EQ(there, c.made.has_value());
        if (there && c.made)
            EXPECT_EQ(lock.st_mode & 0777, *c.made);
    }
    ::umask(mask);
}

// A writer refused where the lock file cannot be made says why: the folder
// cannot be written, never that the lock file does not exist.
TEST(DatabaseLock, AWriterRefusedWhereTheLockFileCannotBeMadeSaysWhy)
{
    test::TempHome home;
    const QString locked = home.path() + u"/Law"_s;
    home.writeFile(u"Law/Law.dta"_s, "");
    const struct {
        QString dta;
        QStringList why; // what the system may say of it
    } cases[] = {
        // A folder of the kernel's that nobody may make files in, the superuser too.
        { u"/sys/Law.dta"_s, { u"Permission denied"_s, u"Read-only file system"_s } },
        // A folder the user may not write (the superuser writes every folder).
        { ::geteuid() == 0 ? QString() : locked + u"/Law.dta"_s, { u"Permission denied"_s } },
    };
    ASSERT_TRUE(QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    for (const auto &c : cases) {
        if (c.dta.isEmpty() || !QFileInfo(QFileInfo(c.dta).path()).isDir())
            continue;
        SCOPED_TRACE(c.dta.toStdString());
        const dbfiles::WriterLock writer(c.dta, 0);
        EXPECT_FALSE(writer);
        const QString said = writer.status().message();
        const QString prefix = u"Cannot lock "_s + dbfiles::lockFilePath(c.dta) + u": "_s;
        EXPECT_TRUE(said.startsWith(prefix) && c.why.contains(said.mid(prefix.size()))) << said.toStdString();
    }
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}
