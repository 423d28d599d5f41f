// Real qiv-bench programs whose chosen system calls strace makes fail: each failure is said, with its own reason.
#include "bench_process.h"
#include "support/temp_home.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

using namespace Qt::StringLiterals;

namespace {

using qiv::test::BenchRun;
using qiv::test::bench;
using qiv::test::finished;

// qiv-bench under strace, whose injections (each as "-e inject=..." takes
// it) make the chosen calls fail; with paths, only the calls on those files
// (by name or by a descriptor open on one) are traced, and so failed.
BenchRun traced(const QStringList &injects, const QStringList &paths, const QStringList &arguments)
{
    QStringList command { u"-f"_s, u"-qq"_s, u"-o"_s, u"/dev/null"_s };
    for (const QString &inject : injects)
        command << u"-e"_s << u"inject="_s + inject;
    for (const QString &path : paths)
        command << u"-P"_s << path;
    command << QStringLiteral(QIV_BENCH_PROGRAM) << arguments;
    QProcess process;
    process.start(QStandardPaths::findExecutable(u"strace"_s), command);
    return finished(process);
}

class TracedFailures : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(QStandardPaths::findExecutable(u"strace"_s).isEmpty()) << "scripts/install-deps installs strace";
    }

    // Documents 1 to count in folder name, each holding harbour and words of its own.
    QString folder(const QString &name, int count)
    {
        for (int n = 1; n <= count; ++n)
            home.writeFile(name + u"/"_s + name + QString::number(n) + u".txt"_s,
                u"harbour ledger %1 column %2 receipt "_s.arg(name).arg(n).repeated(4).toUtf8());
        return home.path() + u'/' + name;
    }
    QString db(const QString &where) const { return home.path() + u'/' + where + u"/N.dta"_s; }
    QString member(const QString &where, const QString &extension) const
    {
        return home.path() + u'/' + where + u"/N."_s + extension;
    }

    qiv::test::TempHome home;
};

} // namespace

// A status or read call of one member that fails in a check makes the check
// fail with that call's reason: never "there is no category tree", never a
// sound database whose path file ends in a partial record.
TEST_F(TracedFailures, ACheckWhoseCallsOnAMemberFailSaysWhy)
{
    const QString dta = db(u"c"_s);
    ASSERT_EQ(bench({ u"build"_s, folder(u"alpha"_s, 3), dta }).exitCode, 0);
    const QString pth = member(u"c"_s, u"pth"_s);
    QFile partial(pth);
    ASSERT_TRUE(partial.open(QIODevice::Append));
    ASSERT_EQ(partial.write("XYZ"), 3);
    partial.close();
    const struct {
        QStringList injects;
        QString path;
        QString said;
    } cases[] = {
        { { u"statx,newfstatat:error=EIO"_s }, member(u"c"_s, u"CTG"_s), u"error CTG"_s },
        { { u"read:error=EIO"_s }, member(u"c"_s, u"CTG"_s), u"error CTG"_s },
        // The path file's size once it is open: the status call of its open
        // goes through, every later one fails.
        { { u"statx:error=EIO"_s, u"newfstatat:error=EIO:when=2+"_s }, pth, u"error pth"_s },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE((c.injects.join(u' ') + u' ' + c.path).toStdString());
        const BenchRun check = traced(c.injects, { c.path }, { u"check"_s, dta });
        EXPECT_EQ(check.exitCode, 1) << check.output.toStdString();
        EXPECT_TRUE(check.output.contains(c.said)) << check.output.toStdString();
        EXPECT_TRUE(check.errors.contains(c.path)) << check.errors.toStdString();
        EXPECT_TRUE(check.errors.contains(u"Input/output error"_s)) << check.errors.toStdString();
        EXPECT_FALSE(check.output.contains(u"there is no category tree"_s)) << check.output.toStdString();
    }
    // Unfaulted, the same check finds the partial record.
    const BenchRun check = bench({ u"check"_s, dta });
    EXPECT_EQ(check.exitCode, 1);
    EXPECT_TRUE(check.output.contains(u"error pth: ends in a partial record of 3 bytes"_s))
        << check.output.toStdString();
}

// An add whose writes to the path file fail says the write's own reason and
// takes itself back; one whose seeks there fail needs none: a record goes
// where it is written, without a seek first.
TEST_F(TracedFailures, AnAddSaysTheReasonOfItsOwnFailedWrite)
{
    const QString dta = db(u"a"_s);
    const QString a = folder(u"alpha"_s, 3);
    const QString added = home.writeFile(u"new/added.txt"_s, u"harbour lantern beacon "_s.repeated(5).toUtf8());
    const QString pth = member(u"a"_s, u"pth"_s);
    ASSERT_EQ(bench({ u"build"_s, a, dta }).exitCode, 0);
    const QString before = bench({ u"lookup"_s, dta, u"harbour"_s }).output;

    const BenchRun failed = traced({ u"pwrite64,write:error=EIO"_s }, { pth }, { u"add"_s, dta, added });
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_TRUE(failed.errors.contains(u"Cannot write record 4 of "_s + pth + u": Input/output error"_s))
        << failed.errors.toStdString();
    EXPECT_FALSE(failed.errors.contains(u"No such file or directory"_s)) << failed.errors.toStdString();
    EXPECT_EQ(bench({ u"lookup"_s, dta, u"harbour"_s }).output, before);
    EXPECT_EQ(bench({ u"check"_s, dta }).exitCode, 0);

    const BenchRun added4 = traced({ u"lseek:error=EIO"_s }, { pth }, { u"add"_s, dta, added });
    EXPECT_EQ(added4.exitCode, 0) << added4.errors.toStdString();
    EXPECT_EQ(bench({ u"lookup"_s, dta, u"beacon"_s }).output.trimmed(), added + u";4|"_s);
    EXPECT_EQ(bench({ u"check"_s, dta }).exitCode, 0);
}

// A build whose every document fails to read keeps the old database and
// fails, naming them; one where only some fail goes on and names those.
TEST_F(TracedFailures, ABuildThatCouldReadNoDocumentKeepsTheOldDatabase)
{
    const QString dta = db(u"b"_s);
    const QString old = folder(u"old"_s, 4);
    const QString fresh = folder(u"fresh"_s, 5);
    ASSERT_EQ(bench({ u"build"_s, old, dta }).exitCode, 0);
    const QString before = bench({ u"lookup"_s, dta, u"harbour"_s }).output;
    ASSERT_EQ(before.count(u'|'), 4);
    QStringList documents;
    for (int n = 1; n <= 5; ++n)
        documents.append(fresh + u"/fresh"_s + QString::number(n) + u".txt"_s);

    const BenchRun none = traced({ u"read:error=EIO"_s }, documents, { u"build"_s, fresh, dta });
    EXPECT_EQ(none.exitCode, 1) << none.output.toStdString();
    for (const QString &document : documents)
        EXPECT_TRUE(none.errors.contains(document + u": it cannot be read: Input/output error"_s))
            << none.errors.toStdString();
    EXPECT_EQ(bench({ u"lookup"_s, dta, u"harbour"_s }).output, before);
    EXPECT_EQ(bench({ u"check"_s, dta }).exitCode, 0);

    const BenchRun some = traced({ u"read:error=EIO"_s }, documents.mid(0, 2), { u"build"_s, fresh, dta });
    EXPECT_EQ(some.exitCode, 0) << some.errors.toStdString();
    EXPECT_TRUE(some.output.startsWith(u"documents 3\n"_s)) << some.output.toStdString();
    for (const QString &document : documents.mid(0, 2))
        EXPECT_TRUE(some.errors.contains(document + u": it cannot be read: Input/output error"_s))
            << some.errors.toStdString();
    EXPECT_EQ(bench({ u"lookup"_s, dta, u"harbour"_s }).output.count(u'|'), 3);
    EXPECT_EQ(bench({ u"check"_s, dta }).exitCode, 0);
}

// A build whose seek in a record file fails says the seek's own reason, never
// one a warning left behind, and keeps the old database. The record files sit
// in a temporary folder of a name drawn at random, so every seek of the build
// fails: the first of its own is the path file's.
TEST_F(TracedFailures, ABuildWhoseSeekFailsSaysWhyAndKeepsTheOldDatabase)
{
    const QString dta = db(u"s"_s);
    ASSERT_EQ(bench({ u"build"_s, folder(u"old"_s, 3), dta }).exitCode, 0);
    const QString before = bench({ u"lookup"_s, dta, u"harbour"_s }).output;
    ASSERT_EQ(before.count(u'|'), 3);

    const BenchRun failed = traced({ u"lseek:error=EIO"_s }, {}, { u"build"_s, folder(u"fresh"_s, 5), dta });
    EXPECT_EQ(failed.exitCode, 1) << failed.output.toStdString();
    EXPECT_TRUE(failed.errors.contains(u"Cannot seek in "_s)) << failed.errors.toStdString();
    EXPECT_TRUE(failed.errors.contains(u"/N.pth: Input/output error"_s)) << failed.errors.toStdString();
    EXPECT_FALSE(failed.errors.contains(u"No such file or directory"_s)) << failed.errors.toStdString();
    EXPECT_EQ(bench({ u"lookup"_s, dta, u"harbour"_s }).output, before);
    EXPECT_EQ(bench({ u"check"_s, dta }).exitCode, 0);
}

// A build whose temporary folder cannot be removed exits 0 with its database
// in place, and names the folder with why; the next build removes it.
TEST_F(TracedFailures, ABuildNamesTheTemporaryFolderItCouldNotRemove)
{
    const QString dta = db(u"t"_s);
    const QString a = folder(u"alpha"_s, 3);
    ASSERT_EQ(bench({ u"build"_s, a, dta }).exitCode, 0);
    const BenchRun built = traced({ u"rmdir:error=EBUSY"_s }, {}, { u"build"_s, a, dta });
    EXPECT_EQ(built.exitCode, 0) << built.errors.toStdString();
    const QStringList left
        = QDir(home.path() + u"/t"_s).entryList({ u".N-building-*"_s }, QDir::Dirs | QDir::Hidden);
    ASSERT_EQ(left.size(), 1);
    const QString staging = home.path() + u"/t/"_s + left[0];
    EXPECT_TRUE(built.errors.contains(staging)) << built.errors.toStdString();
    EXPECT_TRUE(built.errors.contains(QString::fromLocal8Bit(std::strerror(EBUSY)))) << built.errors.toStdString();
    EXPECT_EQ(bench({ u"check"_s, dta }).exitCode, 0);

    ASSERT_EQ(bench({ u"build"_s, a, dta }).exitCode, 0);
    EXPECT_FALSE(QFileInfo::exists(staging));
}

// An add is reported done only once its finished state is on the disk: the
// folder is synced after the stamp's rename and before the journal goes.
// Else a power cut could keep the journal's deletion and lose the rename,
// and the journal, back beside the stamp still at "during", would take out
// an add reported done. A sync there that fails fails the add, which is
// taken back.
TEST_F(TracedFailures, AnAddIsDoneOnlyOnceItsFinishedStateIsOnTheDisk)
{
    const QString dta = db(u"d"_s);
    const QString folderPath = QFileInfo(dta).absolutePath();
    const QString added = home.writeFile(u"new/added.txt"_s, "harbour lantern beacon harbour lantern beacon");
    ASSERT_EQ(bench({ u"build"_s, folder(u"alpha"_s, 3), dta }).exitCode, 0);
    const QString copy = home.path() + u"/before"_s;
    ASSERT_TRUE(qiv::test::ranWell(u"cp"_s, { u"-a"_s, folderPath, copy }));

    // Where the add syncs the folder, among its renames and deletions.
    const QString trace = home.path() + u"/trace"_s;
    QProcess tracing;
    tracing.start(QStandardPaths::findExecutable(u"strace"_s),
        { u"-f"_s, u"-qq"_s, u"-y"_s, u"-e"_s, u"trace=fsync,rename,renameat,renameat2,unlink,unlinkat"_s, u"-o"_s, trace,
            QStringLiteral(QIV_BENCH_PROGRAM), u"add"_s, dta, added });
    ASSERT_EQ(finished(tracing).exitCode, 0);
    QFile log(trace);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    int folderSyncs = 0;
    int syncOfTheFinishedState = 0;
    bool finishedStateMoved = false;
    for (const QByteArray &line : log.readAll().split('\n')) {
        if (line.contains("fsync(") && line.contains("<" + QFile::encodeName(folderPath) + ">)")) {
            ++folderSyncs;
            if (finishedStateMoved && syncOfTheFinishedState == 0)
                syncOfTheFinishedState = folderSyncs;
        } else if (line.contains("rename") && line.contains("/N.stamp\"")) {
            // The last stamp moved before the journal goes is the finished state.
            finishedStateMoved = true;
            syncOfTheFinishedState = 0;
        } else if (line.contains("unlink") && line.contains("/.N.add\"")) {
            break;
        }
    }
    ASSERT_GT(syncOfTheFinishedState, 0) << "the folder is not synced between the finished state's rename and the "
                                            "journal's deletion";

    ASSERT_TRUE(QDir(folderPath).removeRecursively());
    ASSERT_TRUE(qiv::test::ranWell(u"cp"_s, { u"-a"_s, copy, folderPath }));
    const BenchRun failed = traced(
        { u"fsync:error=EIO:when=%1"_s.arg(syncOfTheFinishedState) }, { folderPath }, { u"add"_s, dta, added });
    EXPECT_EQ(failed.exitCode, 1) << failed.output.toStdString();
    EXPECT_TRUE(failed.errors.contains(u"Input/output error"_s)) << failed.errors.toStdString();
    const BenchRun read = bench({ u"lookup"_s, dta, u"lantern"_s });
    EXPECT_EQ(read.exitCode, 0) << read.errors.toStdString();
    EXPECT_TRUE(read.output.trimmed().isEmpty()) << read.output.toStdString();
    EXPECT_FALSE(QFileInfo::exists(folderPath + u"/.N.add"_s));
    for (const QString &name : QDir(copy).entryList({ u"N.*"_s }, QDir::Files)) {
        QFile was(copy + u'/' + name);
        QFile now(folderPath + u'/' + name);
        ASSERT_TRUE(was.open(QIODevice::ReadOnly) && now.open(QIODevice::ReadOnly));
        EXPECT_EQ(was.readAll(), now.readAll()) << name.toStdString();
    }
}
