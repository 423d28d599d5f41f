// The one-copy lock: only a live copy keeps it; a stale lock is taken over, one that cannot be written is said.
#include "platform/program_folders.h"
#include "shell/instance_lock.h"
#include "support/temp_home.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <functional>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace qiv;
using Outcome = InstanceLock::Outcome;

namespace {

QString lockPath()
{
    return folders::programFolder() + u"/Qiv.lock"_s;
}

QByteArray outcomeText(InstanceLock &lock)
{
    switch (lock.tryAcquire()) {
    case Outcome::Held:
        return "held";
    case Outcome::AnotherCopy:
        return "another copy";
    case Outcome::Failed:
        return "failed: " + lock.failure().toUtf8();
    }
    return {};
}

// Another copy of the program: a child process that runs body, tells the
// parent what it said, and then waits until the parent lets it end.
class OtherCopy {
public:
    explicit OtherCopy(const std::function<QByteArray()> &body)
    {
        if (::pipe(m_said) != 0 || ::pipe(m_release) != 0)
            return;
        m_pid = ::fork();
        if (m_pid != 0)
            return;
        const QByteArray said = body() + '\n';
        (void)!::write(m_said[1], said.constData(), size_t(said.size()));
        char end = 0;
        (void)!::read(m_release[0], &end, 1);
        ::_exit(0); // no destructor runs: what the copy holds, it holds until the system ends it
    }
    ~OtherCopy() { end(); }

    QByteArray said()
    {
        QByteArray line;
        char c = 0;
        while (::read(m_said[0], &c, 1) == 1 && c != '\n')
            line += c;
        return line;
    }

    // The copy ends (its locks go with it) and is waited for.
    void end()
    {
        if (m_pid <= 0)
            return;
        (void)!::write(m_release[1], "x", 1);
        int status = 0;
        ::waitpid(m_pid, &status, 0);
        m_pid = 0;
    }

private:
    int m_said[2] = { -1, -1 };
    int m_release[2] = { -1, -1 };
    pid_t m_pid = -1;
};

TEST(InstanceLock, OnlyOneHolderAtATime)
{
    test::TempHome home;
    auto first = std::make_unique<InstanceLock>();
    ASSERT_EQ(first->tryAcquire(), Outcome::Held);
    InstanceLock second;
    EXPECT_EQ(second.tryAcquire(), Outcome::AnotherCopy);
    EXPECT_TRUE(second.failure().isEmpty());
    first.reset();
    EXPECT_EQ(second.tryAcquire(), Outcome::Held);
}

// A copy that runs keeps the lock, also while it has made its lock file and
// not yet written it; once it has ended its lock is stale and taken over.
TEST(InstanceLock, ALiveCopyInAnotherProcessKeepsTheLock)
{
    const struct {
        const char *what;
        std::function<QByteArray()> copy;
    } cases[] = {
        { "a running copy", [] { return outcomeText(*new InstanceLock); } }, // held until the copy ends
        { "a copy that has not yet written its lock file",
            [] {
                const int fd = ::open(QFile::encodeName(lockPath()).constData(), O_RDWR | O_CREAT | O_EXCL, 0644);
                return QByteArray(fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? "held" : "not made");
            } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        test::TempHome home;
        OtherCopy copy(c.copy);
        ASSERT_EQ(copy.said(), "held");
        InstanceLock lock;
        EXPECT_EQ(outcomeText(lock), "another copy");
        copy.end();
        EXPECT_EQ(outcomeText(lock), "held");
    }
}

// A lock whose owner is gone, or whose contents name no owner, is stale
// whatever it holds: the new copy takes it over.
TEST(InstanceLock, AStaleLockIsTakenOverWhateverItHolds)
{
    const struct {
        const char *what;
        std::optional<QByteArray> contents; // none: left by a copy that died holding it
    } cases[] = {
        { "owned by a copy that died", std::nullopt },
        { "empty", QByteArray() },
        { "garbled", QByteArray("\x01\xfe not a lock\n\n\n") },
        { "a number that names no process", QByteArray("999999999\n") },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        test::TempHome home;
        if (c.contents) {
            home.writeFile(u"home/Qiv.lock"_s, *c.contents);
        } else {
            OtherCopy copy([] { return outcomeText(*new InstanceLock); }); // held until the copy ends
            ASSERT_EQ(copy.said(), "held");
        }
        ASSERT_TRUE(QFileInfo::exists(lockPath()));
        InstanceLock lock;
        EXPECT_EQ(outcomeText(lock), "held");
    }
}

// A lock that names another computer sharing the folder cannot be checked
// from here: it is told apart, with the computer, and taken over on request.
TEST(InstanceLock, ALockOfAnotherComputerIsToldApartAndTakenOverOnRequest)
{
    test::TempHome home;
    home.writeFile(u"home/Qiv.lock"_s, "4242\nqiv\nfar-away.example.org\n");
    InstanceLock lock;
    EXPECT_EQ(lock.tryAcquire(), Outcome::OtherHost);
    EXPECT_EQ(lock.otherHost(), u"far-away.example.org"_s);
    EXPECT_EQ(lock.takeOver(), Outcome::Held);
    InstanceLock second;
    EXPECT_EQ(second.tryAcquire(), Outcome::AnotherCopy);
}

// A lock that cannot be written is a failure with its reason, never taken for a running copy.
TEST(InstanceLock, ALockThatCannotBeWrittenIsAFailureWithItsReason)
{
    {
        SCOPED_TRACE("a full disk");
        test::TempHome home;
        // No file may grow past 0 bytes in the copy: its lock file's contents cannot be written.
        OtherCopy copy([] {
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit none { 0, 0 };
            ::setrlimit(RLIMIT_FSIZE, &none);
            InstanceLock lock;
            return outcomeText(lock) + (QFileInfo::exists(lockPath()) ? " and a lock file is left" : "");
        });
        EXPECT_EQ(copy.said(),
            "failed: Qiv cannot write its lock file " + lockPath().toUtf8()
                + " (File too large), so it cannot make sure that only one copy of it runs.");
    }
    {
        SCOPED_TRACE("a lock file that cannot be replaced");
        test::TempHome home;
        ASSERT_TRUE(QDir().mkpath(lockPath()));
        InstanceLock lock;
        EXPECT_EQ(outcomeText(lock),
            "failed: Qiv cannot write its lock file " + lockPath().toUtf8()
                + " (an old lock file cannot be replaced), so it cannot make sure that only one copy of it runs.");
    }
}

TEST(InstanceLock, AProgramFolderTheUserCannotWriteIsAFailureWithItsReason)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the superuser";
    test::TempHome home;
    const QString folder = folders::programFolder();
    ASSERT_TRUE(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    InstanceLock lock;
    const QByteArray said = outcomeText(lock);
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(said,
        "failed: Qiv cannot write its lock file " + lockPath().toUtf8()
            + " (Permission denied), so it cannot make sure that only one copy of it runs.");
}

} // namespace
