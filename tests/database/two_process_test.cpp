// Two programs on one database, made to meet at a chosen write step: builds, adds and readers.
#include "bench_process.h"
#include "platform/crc32c.h"
#include "support/temp_home.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

using qiv::test::BenchRun;
using qiv::test::bench;
using qiv::test::PausedBench;
using qiv::test::finished;

class TwoProcesses : public qiv::test::BenchDatabaseTest {
};

} // namespace

// A build held before its install while another build of the same database
// name runs start to end: the other build's sweep leaves the held build's
// staging folder alone. When the two build databases of one name in sibling
// folders, the held one then installs its own database, whole; when they
// build the same database, the held one finds it changed since it began and
// says so (its staging folder whole, or it would say the new database is not
// whole), and the other build's database stays.
TEST_F(TwoProcesses, ABuildHeldBeforeItsInstallKeepsItsStagingFolder)
{
    const QString a = folder(u"alpha"_s, u"harbour"_s, 2);
    const QString b = folder(u"beta"_s, u"lantern"_s, 3);
    const struct {
        const char *held;
        const char *other;
    } cases[] = { { "q", "q" }, { "x", "y" } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.other);
        const QString heldDb = db(QString::fromLatin1(c.held));
        const QString otherDb = db(QString::fromLatin1(c.other));
        const bool same = heldDb == otherDb;
        ASSERT_EQ(bench({ u"build"_s, b, heldDb }).exitCode, 0);
        PausedBench held({ u"build"_s, a, heldDb }, u"install:1"_s);
        ASSERT_TRUE(held.reached());
        const BenchRun other = bench({ u"build"_s, b, otherDb });
        EXPECT_EQ(other.exitCode, 0) << other.errors.toStdString();
        const BenchRun heldRun = held.go();
        EXPECT_EQ(heldRun.exitCode, same ? 1 : 0) << heldRun.errors.toStdString();
        if (same)
            EXPECT_TRUE(heldRun.errors.contains(u"was changed by another program"_s)) << heldRun.errors.toStdString();
        expectSound(heldDb);
        expectSound(otherDb);
        EXPECT_EQ(lookup(heldDb, u"harbour"_s), same ? QString() : a + u"/alpha2.txt;2|"_s);
        EXPECT_EQ(lookup(otherDb, u"lantern"_s), b + u"/beta3.txt;3|"_s);
    }
}

// An add held in its write phase holds the database's writer lock: a lookup
// of another program neither undoes it nor reads it half done (it waits,
// then says the database is in use), and a second add is refused in the
// same words. The held add then finishes whole.
TEST_F(TwoProcesses, AnAddUnderWayIsNeitherUndoneNorJoinedByAnotherProgram)
{
    const QString dta = db(u"r"_s);
    ASSERT_EQ(bench({ u"build"_s, folder(u"alpha"_s, u"harbour"_s, 2), dta }).exitCode, 0);
    const QString added = home.writeFile(u"new/added.txt"_s, u"harbour lantern beacon "_s.repeated(5).toUtf8());
    const QString second = home.writeFile(u"new/second.txt"_s, u"harbour compass "_s.repeated(5).toUtf8());

    // Write 1 is the journal; write 2 the new path record.
    PausedBench add({ u"add"_s, dta, added }, u"write:2"_s);
    ASSERT_TRUE(add.reached());
    ASSERT_TRUE(QFileInfo::exists(home.path() + u"/r/.N.add"_s));
    const BenchRun reader = bench({ u"lookup"_s, dta, u"harbour"_s });
    EXPECT_EQ(reader.exitCode, 1) << reader.output.toStdString();
    EXPECT_TRUE(reader.errors.contains(u"is in use by another program"_s)) << reader.errors.toStdString();
    const BenchRun writer = bench({ u"add"_s, dta, second });
    EXPECT_EQ(writer.exitCode, 1);
    EXPECT_TRUE(writer.errors.contains(u"is in use by another program"_s)) << writer.errors.toStdString();
    EXPECT_TRUE(QFileInfo::exists(home.path() + u"/r/.N.add"_s));

    const BenchRun done = add.go();
    EXPECT_EQ(done.exitCode, 0) << done.errors.toStdString();
    expectSound(dta);
    EXPECT_EQ(lookup(dta, u"beacon"_s), added + u";4|"_s);
}

// A reader held between its opens: an install of another program cannot land
// between them (it waits for the reader, then says the database is in use),
// so the reader's hits are all of the old database, never paths of the old
// one for numbers of the new.
TEST_F(TwoProcesses, AnInstallNeverLandsBetweenTheOpensOfOneLookup)
{
    const QString dta = db(u"q"_s);
    const QString a = folder(u"alpha"_s, u"harbour"_s, 2);
    ASSERT_EQ(bench({ u"build"_s, a, dta }).exitCode, 0);
    // Opens 1 and 2 are the information and path files; 3 the keywords.
    PausedBench reader({ u"lookup"_s, dta, u"harbour"_s }, u"open:3"_s);
    ASSERT_TRUE(reader.reached());
    const BenchRun build = bench({ u"build"_s, folder(u"beta"_s, u"harbour"_s, 3), dta });
    const BenchRun read = reader.go();
    EXPECT_EQ(read.exitCode, 0) << read.errors.toStdString();
    EXPECT_EQ(read.output.trimmed(), a + u"/alpha2.txt;2|"_s);
    EXPECT_NE(build.exitCode, 0);
    EXPECT_TRUE(build.errors.contains(u"is in use by another program"_s)) << build.errors.toStdString();
    expectSound(dta);
}

// An install a kill cut short after its marker, which the reader cannot
// finish (its rename fails): the lookup refuses with the reason and reads
// nothing; the next reader that can finish it finds the new database whole.
TEST_F(TwoProcesses, AReaderThatCannotFinishAnInstallRefusesWithTheReason)
{
    const QString dta = db(u"q"_s);
    ASSERT_EQ(bench({ u"build"_s, folder(u"alpha"_s, u"harbour"_s, 2), dta }).exitCode, 0);
    const QString b = folder(u"beta"_s, u"harbour"_s, 3);
    // Six members are moved beside the old ones, then the marker is written;
    // the kill comes at the third move into place.
    QTemporaryDir none;
    const BenchRun killed = bench({ u"build"_s, b, dta }, u"exit:rename:9"_s, none.path());
    ASSERT_EQ(killed.exitCode, 9);
    ASSERT_TRUE(QFileInfo::exists(home.path() + u"/q/.N.install"_s));

    const BenchRun refused = bench({ u"lookup"_s, dta, u"harbour"_s }, u"fail:rename:1"_s, none.path());
    EXPECT_EQ(refused.exitCode, 1) << refused.output.toStdString();
    EXPECT_TRUE(refused.output.trimmed().isEmpty()) << refused.output.toStdString();
    EXPECT_TRUE(refused.errors.contains(u"cannot be read"_s)) << refused.errors.toStdString();
    EXPECT_TRUE(refused.errors.contains(u"Input/output error"_s)) << refused.errors.toStdString();

    expectSound(dta);
    EXPECT_FALSE(QFileInfo::exists(home.path() + u"/q/.N.install"_s));
    EXPECT_EQ(lookup(dta, u"harbour"_s), b + u"/beta3.txt;3|"_s);
}

// An add killed at any of its writes, or as it commits (its members whole),
// then a build of other documents: the build replaces the database whole,
// and the dead add's journal, written for the members it replaced, is never
// replayed over the new ones.
TEST_F(TwoProcesses, AKilledAddLeavesNothingThatABuildLaterObeys)
{
    const QString dta = db(u"k"_s);
    const QString a = folder(u"alpha"_s, u"harbour"_s, 2);
    // Fewer documents and other words than the database the add was for, so
    // that its journal replayed over the new members would show.
    const QString b = home.path() + u"/beta"_s;
    home.writeFile(u"beta/beta1.txt"_s, u"compass meridian "_s.repeated(6).toUtf8());
    home.writeFile(u"beta/beta3.txt"_s, u"lantern quay "_s.repeated(6).toUtf8());
    const QString added = home.writeFile(u"new/added.txt"_s, u"harbour lantern beacon "_s.repeated(5).toUtf8());
    QTemporaryDir none;
    // Write 1 is the journal itself; the add's own writes follow, until one
    // past the last lets the add finish.
    int killed = 0;
    for (int write = 2;; ++write) {
        const QString kill = write == 2 ? u"exit:commit:1"_s : u"exit:write:%1"_s.arg(write - 1);
        SCOPED_TRACE(kill.toStdString());
        ASSERT_EQ(bench({ u"build"_s, a, dta }).exitCode, 0);
        const BenchRun add = bench({ u"add"_s, dta, added }, kill, none.path());
        if (add.exitCode == 0)
            break;
        ASSERT_EQ(add.exitCode, 9);
        ASSERT_LT(++killed, 40);
        ASSERT_TRUE(QFileInfo::exists(home.path() + u"/k/.N.add"_s));
        const BenchRun build = bench({ u"build"_s, b, dta });
        EXPECT_EQ(build.exitCode, 0) << build.errors.toStdString();
        expectSound(dta);
        EXPECT_FALSE(QFileInfo::exists(home.path() + u"/k/.N.add"_s));
        EXPECT_EQ(lookup(dta, u"lantern"_s), b + u"/beta3.txt;2|"_s);
        EXPECT_EQ(lookup(dta, u"beacon"_s), QString());
    }
    EXPECT_GT(killed, 6);
}

// A marker or journal that fails its own checks is refused with its reason
// by whoever finds it, and the members stay as they were; a build then
// replaces the database whole.
TEST_F(TwoProcesses, ADamagedMarkerOrJournalIsRefusedAndTheMembersStay)
{
    enum class Kind { File, Folder, Pipe, DanglingLink };
    const QString dta = db(u"d"_s);
    const QString a = folder(u"alpha"_s, u"harbour"_s, 2);
    const QString folderPath = home.path() + u"/d/"_s;
    // A journal's header as an earlier form wrote it: per member its length,
    // and in the second form the device and file number of the member.
    const auto header = [](const char *magic, qint64 length, qint64 file = -1) {
        QByteArray bytes(magic);
        for (int i = 0; i < 4; ++i)
            for (qint64 value : file < 0 ? QList<qint64> { length } : QList<qint64> { length, 0, file })
                bytes.append(reinterpret_cast<const char *>(&value), 8); // little-endian on the machines we build for
        return bytes;
    };
    // A marker of today's form: its lines, their checksum and its end.
    const auto marker = [](QByteArrayList lines) {
        lines.append("sum " + QByteArray::number(qiv::crc32c::of(lines.join('\n'))));
        return lines.join('\n') + "\nend 7\n";
    };
    const QByteArrayList members { "dta new 34 1 old none", "wrd new 36 2 old none", "pth new 264 3 old none",
        "DNF new 1286 4 old none", "DTG gone old none", "RCS gone old none" };
    const QByteArray twice = marker(QByteArrayList { "QIVINSTALL5", "stamp 5 6", "over 0 0 0" } + members
        + QByteArrayList { "dta new 34 1 old none" });
    QByteArray changed = marker(QByteArrayList { "QIVINSTALL5", "stamp 5 6", "over 0 0 0" } + members
        + QByteArrayList { "CTG gone old none" });
    changed.replace("stamp 5 6", "stamp 5 7");
    const auto files = [&](const char *leftover) {
        QMap<QString, QByteArray> bytes;
        for (const QString &name : QDir(folderPath).entryList(QDir::Files)) {
            if (name == QLatin1StringView(leftover))
                continue;
            QFile file(folderPath + name);
            bytes[name] = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("unreadable");
        }
        return bytes;
    };
    QByteArray noise(300, '\0');
    for (int i = 0; i < noise.size(); ++i)
        noise[i] = char((i * 151 + 17) % 251);
    const struct {
        const char *name;
        const char *file;
        QByteArray bytes;
        const char *why;
        qint64 sparse = 0; // a file of this size, its bytes never written
        Kind kind = Kind::File;
    } cases[] = {
        { "a marker of random bytes", ".N.install", noise, "install marker" },
        { "a marker naming a member twice", ".N.install", twice, "twice" },
        { "a marker changed after it was written", ".N.install", changed, "checksum" },
        { "a marker of the fourth form", ".N.install",
            "QIVINSTALL4\nstamp 99\ndta new 34\nwrd new 36\npth new 264\nDNF new 1286\nDTG gone\nRCS gone\n"
            "CTG gone\nend 7\n",
            "earlier version" },
        { "a marker of an earlier form", ".N.install", "QIVINSTALL3\ndta new 34 99 0\nend 7\n", "earlier version" },
        { "a marker of the first form", ".N.install", "dta\nwrd\npth\nDNF\n", "earlier version" },
        { "a marker cut short", ".N.install", "QIVINSTALL5\nstamp 5 6\nover 0 0 0\ndta new 34 1 old none\n",
            "not whole" },
        { "a marker that is a folder", ".N.install", {}, "not a file", 0, Kind::Folder },
        { "a marker that is a pipe", ".N.install", {}, "not a file", 0, Kind::Pipe },
        { "a marker that is a dangling link", ".N.install", {}, "not a file", 0, Kind::DanglingLink },
        { "a journal of random bytes", ".N.add", noise, "not an add journal" },
        { "a first-form journal of lengths 0", ".N.add", header("QIVADD1\n", 0), "earlier version" },
        { "a first-form journal of 1 TiB lengths", ".N.add", header("QIVADD1\n", qint64(1) << 40), "earlier version" },
        { "a second-form journal", ".N.add", header("QIVADD2\n", 0, 12345), "earlier version" },
        { "a journal that is a folder", ".N.add", {}, "not a file", 0, Kind::Folder },
        { "a journal of 1 TiB", ".N.add", {}, "longer than the journal", qint64(1) << 40 },
        { "a marker of 1 TiB", ".N.install", {}, "longer than an install's marker", qint64(1) << 40 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(bench({ u"build"_s, a, dta }).exitCode, 0);
        const QMap<QString, QByteArray> before = files(c.file);
        const QString leftover = folderPath + QString::fromLatin1(c.file);
        switch (c.kind) {
        case Kind::File:
            home.writeFile(u"d/"_s + QString::fromLatin1(c.file), c.bytes);
            if (c.sparse)
                ASSERT_TRUE(QFile::resize(leftover, c.sparse));
            break;
        case Kind::Folder:
            ASSERT_TRUE(QDir().mkpath(leftover + u"/inside"_s));
            break;
        case Kind::Pipe:
            ASSERT_EQ(::mkfifo(QFile::encodeName(leftover).constData(), 0600), 0);
            break;
        case Kind::DanglingLink:
            ASSERT_TRUE(QFile::link(home.path() + u"/nowhere"_s, leftover));
            break;
        }

        const BenchRun refused = bench({ u"lookup"_s, dta, u"harbour"_s });
        EXPECT_EQ(refused.exitCode, 1) << refused.output.toStdString();
        EXPECT_TRUE(refused.output.trimmed().isEmpty()) << refused.output.toStdString();
        EXPECT_TRUE(refused.errors.contains(QString::fromLatin1(c.why))) << refused.errors.toStdString();
        EXPECT_TRUE(refused.errors.contains(u"damaged"_s)) << refused.errors.toStdString();
        EXPECT_EQ(files(c.file), before);
        EXPECT_TRUE(QFileInfo(leftover).exists() || QFileInfo(leftover).isSymLink());

        const BenchRun rebuilt = bench({ u"build"_s, a, dta });
        EXPECT_EQ(rebuilt.exitCode, 0) << rebuilt.errors.toStdString();
        expectSound(dta);
        EXPECT_EQ(lookup(dta, u"harbour"_s), a + u"/alpha2.txt;2|"_s);
    }
}

// An add that another program makes while a build of the same database runs
// is never lost to the build's install: the install sees the change, says
// so and keeps the database as the add left it.
TEST_F(TwoProcesses, AnAddMadeDuringABuildIsNeverLostToItsInstall)
{
    const QString dta = db(u"b"_s);
    ASSERT_EQ(bench({ u"build"_s, folder(u"alpha"_s, u"harbour"_s, 2), dta }).exitCode, 0);
    const QString added = home.writeFile(u"new/added.txt"_s, u"harbour lantern beacon "_s.repeated(5).toUtf8());

    PausedBench build({ u"build"_s, folder(u"beta"_s, u"lantern"_s, 3), dta }, u"install:1"_s);
    ASSERT_TRUE(build.reached());
    const BenchRun add = bench({ u"add"_s, dta, added });
    ASSERT_EQ(add.exitCode, 0) << add.errors.toStdString();
    const BenchRun built = build.go();
    EXPECT_NE(built.exitCode, 0);
    EXPECT_TRUE(built.errors.contains(u"was changed by another program"_s)) << built.errors.toStdString();
    expectSound(dta);
    EXPECT_EQ(lookup(dta, u"beacon"_s), added + u";4|"_s);
}

// An add that another program makes during a build and that fails, or is
// killed, is taken back whole: the database is the one the build began
// over, and the build installs. Taking an add back puts back its count of
// writes, whatever times its undo gives the files.
TEST_F(TwoProcesses, AnAddTakenBackDuringABuildLetsTheBuildInstall)
{
    const QString dta = db(u"u"_s);
    ASSERT_EQ(bench({ u"build"_s, folder(u"alpha"_s, u"harbour"_s, 2), dta }).exitCode, 0);
    const QString added = home.writeFile(u"new/added.txt"_s, u"harbour lantern beacon "_s.repeated(5).toUtf8());
    QTemporaryDir none;
    for (const QString &fault : { u"fail:write:4"_s, u"exit:write:4"_s }) {
        SCOPED_TRACE(fault.toStdString());
        const QString beta = folder(u"beta"_s, u"lantern"_s, 3);
        PausedBench build({ u"build"_s, beta, dta }, u"read:1"_s);
        ASSERT_TRUE(build.reached());
        const BenchRun add = bench({ u"add"_s, dta, added }, fault, none.path());
        ASSERT_NE(add.exitCode, 0);
        const BenchRun built = build.go();
        EXPECT_EQ(built.exitCode, 0) << built.errors.toStdString();
        expectSound(dta);
        EXPECT_EQ(lookup(dta, u"lantern"_s), beta + u"/beta3.txt;3|"_s);
        EXPECT_EQ(lookup(dta, u"beacon"_s), QString());
        ASSERT_EQ(bench({ u"build"_s, folder(u"alpha"_s, u"harbour"_s, 2), dta }).exitCode, 0);
    }
}

// A lookup whose Nth record read (or member open) fails in a real program,
// for every N the lookup reaches: it ends with exit code 1, the reason on the
// error stream and no hit printed; a fault past its last read changes nothing.
// The answer is never a shorter list.
TEST_F(TwoProcesses, ALookupWhoseReadFailsSaysSoAndListsNothing)
{
    const QString dta = db(u"r"_s);
    const QString a = folder(u"alpha"_s, u"harbour"_s, 2);
    for (int n = 4; n <= 6; ++n)
        home.writeFile(u"alpha/more"_s + QString::number(n) + u".txt"_s, u"harbour ledger "_s.repeated(n).toUtf8());
    ASSERT_EQ(bench({ u"build"_s, a, dta }).exitCode, 0);
    const QString whole = lookup(dta, u"harbour"_s);
    ASSERT_EQ(whole.count(u'|'), 4) << whole.toStdString();

    QTemporaryDir none;
    for (const QString &step : { u"pread"_s, u"open"_s }) {
        int failed = 0;
        for (int n = 1; n <= 100; ++n) {
            SCOPED_TRACE(step.toStdString() + " " + std::to_string(n));
            const BenchRun run
                = bench({ u"lookup"_s, dta, u"harbour"_s }, u"fail:"_s + step + u':' + QString::number(n), none.path());
            if (run.exitCode == 0) {
                EXPECT_EQ(run.output.trimmed(), whole) << "a fault after the last read changes nothing";
                break;
            }
            ++failed;
            EXPECT_EQ(run.exitCode, 1) << run.output.toStdString();
            EXPECT_TRUE(run.output.trimmed().isEmpty()) << run.output.toStdString();
            EXPECT_TRUE(run.errors.contains(u"Input/output error"_s)) << run.errors.toStdString();
            EXPECT_TRUE(run.errors.contains(home.path() + u"/r/N."_s)) << run.errors.toStdString();
        }
        // The four members' opens; the keyword file's, the chain's and the paths' reads.
        EXPECT_GE(failed, step == u"open" ? 4 : 3) << step.toStdString();
    }
}

namespace {

// The files of a database folder, name by name, hidden ones too.
QMap<QString, QByteArray> filesOf(const QString &folderPath)
{
    QMap<QString, QByteArray> bytes;
    for (const QString &name : QDir(folderPath).entryList(QDir::Files | QDir::Hidden)) {
        QFile file(folderPath + u'/' + name);
        bytes[name] = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("unreadable");
    }
    return bytes;
}

// A database whose member files are spelled in other letter cases than the
// ones a writer creates, each named by the extension it has on the disk.
QString respelled(const QString &dta)
{
    const QString folderPath = QFileInfo(dta).path() + u'/';
    for (const auto &[from, to] : { std::pair { "N.dta", "N.DTA" }, std::pair { "N.pth", "N.Pth" },
             std::pair { "N.wrd", "N.WRD" }, std::pair { "N.DNF", "N.dnf" } })
        if (!QFile::rename(folderPath + QLatin1StringView(from), folderPath + QLatin1StringView(to)))
            return {};
    return folderPath;
}

} // namespace

// A folder whose listing fails at every try: each reader and an add end
// with exit code 1 and the listing's reason, and nothing is written beside
// the members (never an empty N.dta, N.pth or N.wrd that every later lookup
// would read, nor an N.DNF that would hide the information records). Once
// the folder can be listed again the database reads as before.
TEST_F(TwoProcesses, AFolderThatCannotBeListedIsAnErrorAndNothingIsCreated)
{
    const QString dta = db(u"c"_s);
    const QString a = folder(u"alpha"_s, u"harbour"_s, 2);
    ASSERT_EQ(bench({ u"build"_s, a, dta }).exitCode, 0);
    const QString folderPath = respelled(dta);
    ASSERT_FALSE(folderPath.isEmpty());
    const QString hit = a + u"/alpha2.txt;2|"_s;
    ASSERT_EQ(lookup(dta, u"harbour"_s), hit);
    const QString added = home.writeFile(u"new/added.txt"_s, u"harbour lantern beacon "_s.repeated(5).toUtf8());
    const QMap<QString, QByteArray> before = filesOf(folderPath);

    QTemporaryDir none;
    const struct {
        const char *name;
        QStringList arguments;
    } runs[] = {
        { "lookup", { u"lookup"_s, dta, u"harbour"_s } },
        { "search", { u"search"_s, dta, u"harbour ledger"_s } },
        { "deep", { u"deep"_s, dta, u"harbour"_s } },
        { "check", { u"check"_s, dta } },
        { "add", { u"add"_s, dta, added } },
    };
    for (const auto &run : runs) {
        SCOPED_TRACE(run.name);
        const BenchRun refused = bench(run.arguments, u"failfrom:list:1"_s, none.path());
        EXPECT_EQ(refused.exitCode, 1) << refused.output.toStdString();
        EXPECT_TRUE(refused.errors.contains(u"Cannot list the folder "_s + home.path() + u"/c"_s))
            << refused.errors.toStdString();
        EXPECT_TRUE(refused.errors.contains(u"Input/output error"_s)) << refused.errors.toStdString();
        EXPECT_EQ(filesOf(folderPath), before);
    }
    EXPECT_EQ(lookup(dta, u"harbour"_s), hit);
    expectSound(dta);
}

// The same for a user whose database folder can be written and searched but
// not listed (mode 0333), with no fault at all.
TEST_F(TwoProcesses, AFolderTheUserCannotListIsAnErrorAndNothingIsCreated)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "run as root, which may list any folder: the fault seam's listing case covers it";
    const QString dta = db(u"m"_s);
    const QString a = folder(u"alpha"_s, u"harbour"_s, 2);
    ASSERT_EQ(bench({ u"build"_s, a, dta }).exitCode, 0);
    const QString folderPath = respelled(dta);
    ASSERT_FALSE(folderPath.isEmpty());
    const QString added = home.writeFile(u"new/added.txt"_s, u"harbour lantern beacon "_s.repeated(5).toUtf8());
    const QMap<QString, QByteArray> before = filesOf(folderPath);
    const QFileDevice::Permissions open = QFile::permissions(folderPath);
    ASSERT_TRUE(QFile::setPermissions(folderPath,
        QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::WriteGroup | QFileDevice::ExeGroup
            | QFileDevice::WriteOther | QFileDevice::ExeOther));
    for (const QStringList &arguments : { QStringList { u"lookup"_s, dta, u"harbour"_s },
             QStringList { u"check"_s, dta }, QStringList { u"add"_s, dta, added } }) {
        SCOPED_TRACE(arguments.first().toStdString());
        const BenchRun refused = bench(arguments);
        EXPECT_EQ(refused.exitCode, 1) << refused.output.toStdString();
        EXPECT_TRUE(refused.errors.contains(u"Permission denied"_s)) << refused.errors.toStdString();
    }
    ASSERT_TRUE(QFile::setPermissions(folderPath, open));
    EXPECT_EQ(filesOf(folderPath), before);
    EXPECT_EQ(lookup(dta, u"harbour"_s), a + u"/alpha2.txt;2|"_s);
}

// Two databases in one folder whose names differ in letter case only are two
// databases: building one neither deletes nor reads the other's files, and
// each lookup reads its own documents.
TEST_F(TwoProcesses, ADatabaseNamedInOtherLetterCaseIsAnotherDatabase)
{
    const QString a = folder(u"alpha"_s, u"harbour"_s, 2);
    const QString b = folder(u"beta"_s, u"lantern"_s, 3);
    const QString law = home.path() + u"/l/Law.dta"_s;
    const QString upper = home.path() + u"/l/LAW.dta"_s;
    ASSERT_EQ(bench({ u"build"_s, a, law }).exitCode, 0);
    const BenchRun built = bench({ u"build"_s, b, upper });
    ASSERT_EQ(built.exitCode, 0) << built.errors.toStdString();
    expectSound(law);
    expectSound(upper);
    EXPECT_EQ(lookup(law, u"harbour"_s), a + u"/alpha2.txt;2|"_s);
    EXPECT_EQ(lookup(law, u"lantern"_s), QString());
    EXPECT_EQ(lookup(upper, u"lantern"_s), b + u"/beta3.txt;3|"_s);
    EXPECT_EQ(lookup(upper, u"harbour"_s), QString());
}

// A power loss keeps only what reached the disk, so an add orders its syncs:
// the journal (its name, its header and each record it keeps) is on the disk
// before a member is written, and every member is on the disk before the
// journal is deleted. Read from the system calls of a real add.
TEST_F(TwoProcesses, AnAddWritesAMemberOnlyOnceWhatUndoesItIsOnTheDisk)
{
    const QString strace = QStandardPaths::findExecutable(u"strace"_s);
    ASSERT_FALSE(strace.isEmpty()) << "scripts/install-deps installs strace";
    const QString dta = db(u"s"_s);
    ASSERT_EQ(bench({ u"build"_s, folder(u"alpha"_s, u"harbour"_s, 2), dta }).exitCode, 0);
    const QString added = home.writeFile(u"new/added.txt"_s, u"harbour ledger lantern beacon "_s.repeated(5).toUtf8());
    const QString log = home.path() + u"/add.trace"_s;
    QProcess traced;
    traced.start(strace,
        { u"-f"_s, u"-y"_s, u"-qq"_s, u"-o"_s, log, u"-e"_s,
            u"trace=write,pwrite64,fsync,fdatasync,rename,renameat,renameat2,unlink,unlinkat"_s,
            QStringLiteral(QIV_BENCH_PROGRAM), u"add"_s, dta, added });
    const BenchRun run = finished(traced);
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    expectSound(dta);
    EXPECT_EQ(lookup(dta, u"beacon"_s), added + u";4|"_s);

    const QString folderPath = QFileInfo(home.path() + u"/s"_s).canonicalFilePath();
    const QString journal = folderPath + u"/.N.add"_s;
    const QStringList members { folderPath + u"/N.pth"_s, folderPath + u"/N.DNF"_s, folderPath + u"/N.wrd"_s,
        folderPath + u"/N.dta"_s };
    QFile trace(log);
    ASSERT_TRUE(trace.open(QIODevice::ReadOnly));
    const QRegularExpression onFile(u"^\\d+ +(\\w+)\\(\\d+<([^>]*)>"_s);
    const QRegularExpression quoted(u"\"([^\"]*)\""_s);
    bool named = false; // the journal has its name
    bool nameOnDisk = false; // and its folder was synced since
    bool journalDirty = false; // bytes written to the journal since its last sync
    QSet<QString> dirtyMembers;
    int memberWrites = 0;
    int syncs = 0;
    bool deleted = false;
    for (const QByteArray &raw : trace.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw);
        if (line.contains(u"resumed>"_s))
            continue;
        const QRegularExpressionMatch call = onFile.match(line);
        if (call.hasMatch()) {
            const QString name = call.captured(1);
            const QString path = call.captured(2);
            const bool sync = name == u"fsync" || name == u"fdatasync";
            syncs += sync;
            if (path == folderPath && sync && named)
                nameOnDisk = true;
            if (path == journal)
                journalDirty = !sync;
            if (members.contains(path) && sync)
                dirtyMembers.remove(path);
            if (members.contains(path) && !sync) {
                SCOPED_TRACE(line.toStdString());
                EXPECT_TRUE(named && nameOnDisk) << "a member written before the journal's name is on the disk";
                EXPECT_FALSE(journalDirty) << "a member written while the journal holds bytes not on the disk";
                dirtyMembers.insert(path);
                ++memberWrites;
            }
            continue;
        }
        QStringList paths;
        for (QRegularExpressionMatchIterator it = quoted.globalMatch(line); it.hasNext();)
            paths.append(it.next().captured(1));
        if (line.contains(u" rename"_s) && !paths.isEmpty() && paths.back() == journal) {
            named = true;
            nameOnDisk = false;
        }
        if (line.contains(u" unlink"_s) && paths.contains(journal)) {
            SCOPED_TRACE(line.toStdString());
            EXPECT_TRUE(dirtyMembers.isEmpty()) << "the journal deleted while "
                                                << dirtyMembers.values().join(u' ').toStdString()
                                                << " holds bytes not on the disk";
            deleted = true;
        }
    }
    EXPECT_TRUE(deleted);
    EXPECT_GT(memberWrites, 5);
    // One sync for the journal, one for its name, one for the stamp's count,
    // one for each member, one for the stamp's finished state, one for its
    // name and one for the folder once the journal is gone.
    EXPECT_LE(syncs, 10);
}
