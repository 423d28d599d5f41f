// A reader that cannot open a database's lock file, met by another program's rebuild or add: it reads wholly one
// database or says why not.
#include "two_users.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <sys/stat.h>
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
        if (why == Unopenable::Private)
            EXPECT_EQ(::chmod(lock.constData(), 0600), 0);
        else
            EXPECT_EQ(::unlink(lock.constData()), 0);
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
};

// qiv-bench run as the reader under strace, which holds the first open of
// the file at held (from its return, the file open) for the given time.
class HeldOpen {
public:
    HeldOpen(const QString &held, int seconds, const QStringList &wrapper, const QProcessEnvironment &variables,
        const QStringList &arguments)
        : m_trace(QDir(m_folder.path()).filePath(u"trace"_s))
    {
        m_process.setProcessEnvironment(variables);
        m_process.start(QStandardPaths::findExecutable(u"strace"_s),
            QStringList { u"-f"_s, u"-qq"_s, u"-o"_s, m_trace, u"-P"_s, held, u"-e"_s, u"trace=openat"_s, u"-e"_s,
                u"inject=openat:delay_exit=%1:when=1"_s.arg(qint64(seconds) * 1000000) }
                + wrapper + QStringList { QStringLiteral(QIV_BENCH_PROGRAM) } + arguments);
    }
    // Whether the program is held in that open now (strace says so before it
    // holds it).
    bool reached()
    {
        QElapsedTimer clock;
        clock.start();
        for (;;) {
            QFile trace(m_trace);
            if (trace.open(QIODevice::ReadOnly) && trace.readAll().contains("(DELAYED)"))
                return true;
            if (m_process.state() == QProcess::NotRunning || clock.elapsed() > 60000)
                return false;
            m_process.waitForFinished(5);
        }
    }
    BenchRun finished() { return test::finished(m_process); }

private:
    QTemporaryDir m_folder;
    QString m_trace;
    QProcess m_process;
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
        std::optional<HeldOpen> held;
        if (c.pausedAt) {
            paused.emplace(command, QString::fromLatin1(c.pausedAt), userWrapper(kReader), userEnvironment(kReader));
            ASSERT_TRUE(paused->reached());
        } else {
            held.emplace(
                QFileInfo(dta).dir().filePath(u"N.pth"_s), 3, userWrapper(kReader), userEnvironment(kReader), command);
            ASSERT_TRUE(held->reached());
        }
        const BenchRun rebuilt = bench({ u"build"_s, beta, dta });
        ASSERT_EQ(rebuilt.exitCode, 0) << rebuilt.errors.toStdString();
        const BenchRun got = paused ? paused->go() : held->finished();
        const QString answer = got.output.trimmed();
        if (got.exitCode == 0)
            EXPECT_TRUE(answer == oldAnswer() || answer == newAnswer()) << answer.toStdString();
        else
            EXPECT_TRUE(got.exitCode == 1 && got.errors.contains(u"changed"_s) && answer.isEmpty())
                << got.exitCode << got.errors.toStdString();
        expectSound(dta);
    }
}

// Root adds a document, paused by the seam as it writes the members, while
// another user's reader that cannot open the lock file reads: before the
// add has written anything the database is whole beside its journal, and is
// read as it is; once it has, the reader cannot tell a live add from one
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
        const QString dta = sharedDatabase(u"added%1"_s.arg(++where), Unopenable::Private);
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
        }
        const BenchRun done = add.go();
        ASSERT_EQ(done.exitCode, 0) << done.errors.toStdString();
        const BenchRun after = read(dta);
        EXPECT_EQ(after.exitCode, 0) << after.errors.toStdString();
        // The added document holds the word most often: its hit comes first.
        EXPECT_EQ(after.output.trimmed().toStdString(), (added + u";4|"_s + oldAnswer()).toStdString());
    }
}

// A database too large to be copied into memory is refused by a reader
// that cannot open its lock file, with the reason; never read unlocked. On
// a read-only file system, where nobody can write, the same reader reads it
// without the lock and without a copy. A reader that holds the lock reads
// it as ever.
TEST_F(UnlockedReader, ALargeDatabaseIsReadUnlockedOnlyWhereNobodyCanWrite)
{
    const QString dta = sharedDatabase(u"large"_s, Unopenable::Missing);
    // A category tree of 300 MB that takes no room: the lookup never reads it.
    QFile tree(QFileInfo(dta).dir().filePath(u"N.CTG"_s));
    ASSERT_TRUE(tree.open(QIODevice::ReadWrite) && tree.resize(300LL * 1024 * 1024));
    tree.close();
    const BenchRun refused = read(dta);
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.errors.contains(u"cannot be read without its lock"_s)) << refused.errors.toStdString();
    EXPECT_TRUE(refused.errors.contains(u"MB are more than"_s)) << refused.errors.toStdString();
    EXPECT_TRUE(refused.errors.contains(u"it is not there, and only the owner of N.dta"_s))
        << refused.errors.toStdString();

    const QString mounted = home.path() + u"/readonly"_s;
    ASSERT_TRUE(QDir().mkpath(mounted));
    ::chmod(QFile::encodeName(mounted).constData(), 0755);
    if (!test::ranWell(u"mount"_s, { u"--bind"_s, QFileInfo(dta).absolutePath(), mounted }))
        GTEST_SKIP() << "a read-only bind mount needs the right to mount";
    const auto unmount = qScopeGuard([&] { (void)test::ranWell(u"umount"_s, { mounted }); });
    ASSERT_TRUE(test::ranWell(u"mount"_s, { u"-o"_s, u"remount,ro,bind"_s, mounted }));
    const BenchRun readOnly = read(mounted + u"/N.dta"_s);
    EXPECT_EQ(readOnly.exitCode, 0) << readOnly.errors.toStdString();
    EXPECT_EQ(readOnly.output.trimmed().toStdString(), oldAnswer().toStdString());
    EXPECT_FALSE(QFileInfo::exists(mounted + u"/.N.lock"_s));

    EXPECT_EQ(lookup(dta, u"harbour"_s).toStdString(), oldAnswer().toStdString());
}
