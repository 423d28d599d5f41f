// What a dead add leaves is judged by the database's history: an undo cut short is done again, a journal of another copy or of a finished add is never obeyed, a build never lands on an add reported done.
#include "bench_process.h"
#include "database/add_journal_check.h"
#include "database/database_identity.h"
#include "database/database_stamp.h"
#include "database/opened_database.h"
#include "platform/crc32c.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QtEndian>

#include <functional>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace qiv;
using test::BenchRun;
using test::bench;
using test::PausedBench;

namespace {

bool run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void putBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(bytes);
}

// What a reader answers from: the members and the stamp, byte for byte.
QMap<QString, QByteArray> databaseBytes(const QString &dta)
{
    QMap<QString, QByteArray> bytes;
    const QDir dir = QFileInfo(dta).dir();
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden))
        if (name.startsWith(u"N."_s) || name == u".N.stamp"_s)
            bytes.insert(name, bytesOf(dir.filePath(name)));
    return bytes;
}

QString journalOf(const QString &dta)
{
    return QFileInfo(dta).dir().filePath(u".N.add"_s);
}

QStringList setAsideJournals(const QString &dta)
{
    return QFileInfo(dta).dir().entryList({ u".N.add.set-aside-*"_s }, QDir::Files | QDir::Hidden);
}

class AddHistory : public test::BenchDatabaseTest {
protected:
    void SetUp() override
    {
        alpha = folder(u"alpha"_s, u"harbour"_s, 2);
        added = home.writeFile(u"new/added.txt"_s, u"harbour lantern beacon "_s.repeated(5).toUtf8());
        other = home.writeFile(u"new/other.txt"_s, u"harbour compass meridian "_s.repeated(5).toUtf8());
    }
    // The database of alpha, and an add of `added` killed once its members
    // are written and on the disk, before it says it is done.
    void buildAndKillAnAdd(const QString &dta, const QString &kill = u"exit:commit:1"_s)
    {
        ASSERT_EQ(bench({ u"build"_s, alpha, dta }).exitCode, 0);
        ASSERT_EQ(bench({ u"add"_s, dta, added }, kill).exitCode, 9);
        ASSERT_TRUE(QFileInfo::exists(journalOf(dta)));
    }
    void add(const QString &dta, const QString &document)
    {
        const BenchRun done = bench({ u"add"_s, dta, document });
        ASSERT_EQ(done.exitCode, 0) << done.errors.toStdString();
    }
    QString alphaHits() const { return alpha + u"/alpha2.txt;2|"_s; }

    QString alpha;
    QString added;
    QString other;
};

} // namespace

// A reader that takes back a dead add may itself be ended at any step of
// that undo (a kill, an I/O error, a power cut): between cutting one member
// and the next, before the stamp is put back, before the journal goes. The
// next reader does the undo again from there and reads the old database,
// byte for byte: the add's records are judged by the journal's own numbers,
// never by what the first undo already cut.
TEST_F(AddHistory, AnUndoCutShortAtAnyStepIsDoneAgainByTheNextReader)
{
    const QString dta = db(u"u"_s);
    for (const char *step : { "sync", "write", "delete" }) {
        int cuts = 0;
        for (int k = 1; k < 20; ++k) {
            const QString fault = u"exit:%1:%2"_s.arg(QLatin1StringView(step)).arg(k);
            SCOPED_TRACE(fault.toStdString());
            ASSERT_EQ(bench({ u"build"_s, alpha, dta }).exitCode, 0);
            const QMap<QString, QByteArray> before = databaseBytes(dta);
            ASSERT_EQ(bench({ u"add"_s, dta, added }, u"exit:commit:1"_s).exitCode, 9);
            const BenchRun cut = bench({ u"lookup"_s, dta, u"harbour"_s }, fault);
            if (cut.exitCode == 0)
                break; // the undo has fewer steps of this kind
            ASSERT_EQ(cut.exitCode, 9) << cut.errors.toStdString();
            ++cuts;
            const BenchRun next = bench({ u"lookup"_s, dta, u"harbour"_s });
            EXPECT_EQ(next.exitCode, 0) << next.errors.toStdString();
            EXPECT_EQ(next.output.trimmed(), alphaHits());
            EXPECT_TRUE(databaseBytes(dta) == before);
            EXPECT_FALSE(QFileInfo::exists(journalOf(dta)));
            expectSound(dta);
        }
        EXPECT_GT(cuts, 0) << step;
    }
}

// A power loss while an add appended to two files that were not yet on the
// disk can keep a word record and lose the posting it points at: cut here
// to the posting file's length before the add, after a kill at each of the
// add's writes. The word record is the add's, and the undo takes it back.
TEST_F(AddHistory, AWordWhosePostingAPowerLossTookIsTakenBack)
{
    const QString dta = db(u"p"_s);
    int kills = 0;
    for (int write = 3; write < 40; ++write) {
        SCOPED_TRACE(write);
        ASSERT_EQ(bench({ u"build"_s, alpha, dta }).exitCode, 0);
        const QMap<QString, QByteArray> before = databaseBytes(dta);
        const BenchRun killed = bench({ u"add"_s, dta, added }, u"exit:write:%1"_s.arg(write));
        if (killed.exitCode == 0)
            break;
        ASSERT_EQ(killed.exitCode, 9);
        ++kills;
        ASSERT_TRUE(QFile::resize(dta, before.value(u"N.dta"_s).size()));
        const BenchRun next = bench({ u"lookup"_s, dta, u"harbour"_s });
        EXPECT_EQ(next.exitCode, 0) << next.errors.toStdString();
        EXPECT_EQ(next.output.trimmed(), alphaHits());
        EXPECT_TRUE(databaseBytes(dta) == before);
        expectSound(dta);
    }
    EXPECT_GT(kills, 3);
}

// A copy put over a folder keeps a hidden journal the copy does not have
// (cp -a backup/. N/, rsync without --delete): a restore over a folder where
// an add died, or a backup refreshed from its source after an add died in
// the backup. The copy counted as many writes with an add of its own; the
// journal names another history, so it is set aside, named, and the copy
// is read whole, its own add kept.
TEST_F(AddHistory, AJournalOfAnotherCopyIsSetAsideAndTheCopyReadWhole)
{
    const QString dta = db(u"n"_s);
    const QString folder = QFileInfo(dta).absolutePath();
    const QString copy = home.path() + u"/copy"_s;
    ASSERT_EQ(bench({ u"build"_s, alpha, dta }).exitCode, 0);
    ASSERT_TRUE(run(u"cp"_s, { u"-a"_s, folder, copy }));
    add(copy + u"/N.dta"_s, other);
    ASSERT_EQ(bench({ u"add"_s, dta, added }, u"exit:commit:1"_s).exitCode, 9);
    ASSERT_TRUE(run(u"cp"_s, { u"-a"_s, copy + u"/."_s, folder + u'/' }));
    ASSERT_TRUE(QFileInfo::exists(journalOf(dta)));
    const QMap<QString, QByteArray> copied = databaseBytes(copy + u"/N.dta"_s);

    const BenchRun read = bench({ u"lookup"_s, dta, u"compass"_s });
    EXPECT_EQ(read.exitCode, 0) << read.errors.toStdString();
    EXPECT_EQ(read.output.trimmed(), other + u";4|"_s);
    EXPECT_TRUE(read.errors.contains(u"set aside"_s)) << read.errors.toStdString();
    EXPECT_FALSE(QFileInfo::exists(journalOf(dta)));
    EXPECT_EQ(setAsideJournals(dta).size(), 1);
    EXPECT_TRUE(databaseBytes(dta) == copied);
    expectSound(dta);
    // Set aside once: the next reader has nothing to say.
    const BenchRun again = bench({ u"lookup"_s, dta, u"harbour"_s });
    EXPECT_EQ(again.exitCode, 0);
    EXPECT_TRUE(again.errors.isEmpty()) << again.errors.toStdString();
}

// The journal of an add that finished never takes it out again: an add
// killed after it wrote its finished state, before its journal was gone,
// and a finished add's journal put back beside the members it completed.
TEST_F(AddHistory, AFinishedAddsJournalNeverTakesItOut)
{
    const QString killed = db(u"k"_s);
    ASSERT_EQ(bench({ u"build"_s, alpha, killed }).exitCode, 0);
    ASSERT_EQ(bench({ u"add"_s, killed, added }, u"exit:delete:1"_s).exitCode, 9);
    ASSERT_TRUE(QFileInfo::exists(journalOf(killed)));
    EXPECT_EQ(lookup(killed, u"beacon"_s), added + u";4|"_s);
    EXPECT_FALSE(QFileInfo::exists(journalOf(killed)));

    const QString putBack = db(u"b"_s);
    ASSERT_EQ(bench({ u"build"_s, alpha, putBack }).exitCode, 0);
    QByteArray journal;
    {
        PausedBench adding({ u"add"_s, putBack, added }, u"delete:1"_s);
        ASSERT_TRUE(adding.reached());
        journal = bytesOf(journalOf(putBack));
        EXPECT_EQ(adding.go().exitCode, 0);
    }
    ASSERT_FALSE(journal.isEmpty());
    putBytes(journalOf(putBack), journal);
    const BenchRun read = bench({ u"lookup"_s, putBack, u"beacon"_s });
    EXPECT_EQ(read.exitCode, 0) << read.errors.toStdString();
    EXPECT_EQ(read.output.trimmed(), added + u";4|"_s);
    EXPECT_FALSE(QFileInfo::exists(journalOf(putBack)));
    EXPECT_TRUE(setAsideJournals(putBack).isEmpty());
    expectSound(putBack);
}

// A build that cannot settle a dead add's journal (here a journal its user
// may not read: a folder two users share) does not begin: the stamp it
// would take is the dead add's, which another program's undo and next add
// can come back to, and the build would then install over that add. The
// add another program reports done stays.
TEST_F(AddHistory, ABuildThatCannotSettleADeadAddNeverLandsOnALaterAdd)
{
    const QString dta = db(u"s"_s);
    const QString beta = folder(u"beta"_s, u"lantern"_s, 3);
    buildAndKillAnAdd(dta);
    QStringList wrapper;
    QProcessEnvironment variables;
    if (::geteuid() == 0) {
        // Another user builds: it may list and write the folder, not read the journal.
        const QString own = home.path() + u"/nobody"_s;
        ASSERT_TRUE(QDir().mkpath(own));
        for (const QString &path : { home.path(), QFileInfo(dta).absolutePath(), own })
            ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0777), 0);
        for (const QString &name : QDir(beta).entryList(QDir::Files))
            ASSERT_EQ(::chmod(QFile::encodeName(beta + u'/' + name).constData(), 0644), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(beta).constData(), 0755), 0);
        ASSERT_EQ(::chown(QFile::encodeName(own).constData(), 65534, 65534), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(own).constData(), 0700), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(journalOf(dta)).constData(), 0600), 0);
        wrapper = { u"setpriv"_s, u"--reuid=65534"_s, u"--regid=65534"_s, u"--clear-groups"_s };
        for (const char *name : { "QIV_HOME", "XDG_RUNTIME_DIR", "XDG_CACHE_HOME", "HOME" })
            variables.insert(QString::fromLatin1(name), own);
    } else {
        ASSERT_EQ(::chmod(QFile::encodeName(journalOf(dta)).constData(), 0), 0);
    }
    PausedBench build({ u"build"_s, beta, dta }, u"install:1"_s, wrapper, variables);
    const bool began = build.reached();
    if (::geteuid() != 0)
        ASSERT_EQ(::chmod(QFile::encodeName(journalOf(dta)).constData(), 0600), 0);
    BenchRun built;
    if (began) {
        // Meanwhile another program takes the dead add back and adds.
        EXPECT_EQ(lookup(dta, u"harbour"_s), alphaHits());
        add(dta, other);
        built = build.go();
    } else {
        built = build.go();
        add(dta, other);
    }
    EXPECT_NE(built.exitCode, 0);
    EXPECT_TRUE(built.errors.contains(u".N.add"_s) || built.errors.contains(u"changed by another program"_s))
        << built.errors.toStdString();
    EXPECT_EQ(lookup(dta, u"compass"_s), other + u";4|"_s);
    expectSound(dta);
}

// A listing names the history it was read from: another copy of the
// database put at the same path (a restore, a second stick mounted there),
// with as many writes of its own, is told apart, and so is an older copy;
// a later state of the listing's own database is still that database.
TEST_F(AddHistory, AListingMatchesOnlyItsOwnHistory)
{
    const QString dta = db(u"l"_s);
    const QString folder = QFileInfo(dta).absolutePath();
    ASSERT_EQ(bench({ u"build"_s, alpha, dta }).exitCode, 0);
    ASSERT_TRUE(run(u"cp"_s, { u"-a"_s, folder, home.path() + u"/older"_s }));
    ASSERT_TRUE(run(u"cp"_s, { u"-a"_s, folder, home.path() + u"/copy"_s }));
    add(dta, added);
    add(home.path() + u"/copy/N.dta"_s, other);
    const DatabaseIdentity listed = DatabaseIdentity::forListing(dta);
    ASSERT_TRUE(listed.isKnown());
    const auto matchesAfter = [&](const QString &putThere) {
        if (!putThere.isEmpty()) {
            EXPECT_TRUE(QDir(folder).removeRecursively());
            EXPECT_TRUE(run(u"cp"_s, { u"-a"_s, putThere, folder }));
        }
        return listed.matches(DatabaseIdentity::of(dta).value())
            && OpenedDatabase(dta, listed).status().code() != Status::Code::Stale;
    };
    add(dta, other);
    EXPECT_TRUE(matchesAfter({})) << "a later state of its own history";
    ASSERT_TRUE(run(u"cp"_s, { u"-a"_s, folder, home.path() + u"/own"_s }));
    EXPECT_FALSE(matchesAfter(home.path() + u"/copy"_s)) << "another copy with as many writes";
    EXPECT_FALSE(matchesAfter(home.path() + u"/older"_s)) << "an older copy";
    EXPECT_TRUE(matchesAfter(home.path() + u"/own"_s)) << "its own, put back";
}

// A stamp that is a folder never stops a write (it is replaced, as a
// journal or a marker that is a folder is), and a damaged one never stops a
// reader: readers take it for none, and the check names it.
TEST_F(AddHistory, AStampThatIsNotWholeStopsNoWriterAndNoReader)
{
    const QString dta = db(u"t"_s);
    const QString stamp = QFileInfo(dta).dir().filePath(u".N.stamp"_s);
    ASSERT_EQ(bench({ u"build"_s, alpha, dta }).exitCode, 0);
    ASSERT_TRUE(QFile::remove(stamp));
    ASSERT_TRUE(QDir().mkpath(stamp + u"/inside"_s));
    add(dta, added);
    EXPECT_TRUE(QFileInfo(stamp).isFile());
    expectSound(dta);

    putBytes(stamp, "QIVST");
    const BenchRun deep = bench({ u"deep"_s, dta, u"beacon"_s });
    EXPECT_EQ(deep.exitCode, 0) << deep.errors.toStdString();
    EXPECT_TRUE(deep.output.contains(added)) << deep.output.toStdString();
    const BenchRun search = bench({ u"search"_s, dta, u"beacon"_s });
    EXPECT_EQ(search.exitCode, 0) << search.errors.toStdString();
    EXPECT_TRUE(search.output.contains(added)) << search.output.toStdString();
    const BenchRun check = bench({ u"check"_s, dta });
    EXPECT_FALSE(check.output.contains(u": 0 errors"_s)) << check.output.toStdString();
    EXPECT_TRUE(check.output.contains(u"stamp"_s)) << check.output.toStdString();
}

// Leftovers made by hand with checksums that hold: a whole entry after the
// last seal that keeps bytes its record does not hold, a header whose
// lengths take in one record the add appended, and a marker that names the
// stamp in place beside a half-done add's journal. None is obeyed in a way
// that leaves a mixed database: the first two are refused, the members as
// the kill left them; the journal beside the marker is taken back.
TEST_F(AddHistory, HandMadeLeftoversWithSumsThatHoldLeaveNoMixedDatabase)
{
    const QString dta = db(u"h"_s);
    const auto expectRefused = [&](const std::function<QByteArray(QByteArray)> &craft, const char *why) {
        SCOPED_TRACE(why);
        buildAndKillAnAdd(dta);
        putBytes(journalOf(dta), craft(bytesOf(journalOf(dta))));
        const QMap<QString, QByteArray> left = databaseBytes(dta);
        const BenchRun read = bench({ u"lookup"_s, dta, u"harbour"_s });
        EXPECT_EQ(read.exitCode, 1) << read.output.toStdString();
        EXPECT_TRUE(read.errors.contains(QLatin1StringView(why))) << read.errors.toStdString();
        EXPECT_TRUE(databaseBytes(dta) == left);
    };
    // The add never writes over a path record that was there.
    expectRefused(
        [](QByteArray journal) { return journal + dbfiles::journalEntry(dbfiles::Member::Pth, 0, QByteArray(264, 'X')); },
        "is not what the");
    const qsizetype checksum = dbfiles::sealOffset(1) - 4;
    for (const auto &[member, record] : { std::pair { dbfiles::Member::Dta, 34 }, { dbfiles::Member::Wrd, 36 } })
        expectRefused(
            [&, member = member, record = record](QByteArray journal) {
                const qsizetype at = checksum - 32 + 8 * qsizetype(member);
                qToLittleEndian<qint64>(qFromLittleEndian<qint64>(journal.constData() + at) + record, journal.data() + at);
                qToLittleEndian<quint32>(crc32c::of(QByteArrayView(journal).first(checksum)), journal.data() + checksum);
                return journal;
            },
            "which the add wrote");

    // A marker naming the install in place, beside an add killed at each of its writes.
    int kills = 0;
    for (int write = 3; write < 40; ++write) {
        SCOPED_TRACE(write);
        ASSERT_EQ(bench({ u"build"_s, alpha, dta }).exitCode, 0);
        const QMap<QString, QByteArray> before = databaseBytes(dta);
        if (bench({ u"add"_s, dta, added }, u"exit:write:%1"_s.arg(write)).exitCode == 0)
            break;
        ++kills;
        const quint64 install = dbfiles::readStamp(dta).value().now.install;
        QByteArray marker = "QIVINSTALL4\r\nstamp " + QByteArray::number(install) + "\r\n";
        for (const char *line : { "dta new 1", "wrd new 1", "pth new 1", "DNF new 1", "DTG gone", "RCS gone",
                 "CTG gone", "end 7" })
            marker += QByteArray(line) + "\r\n";
        putBytes(QFileInfo(dta).dir().filePath(u".N.install"_s), marker);
        EXPECT_EQ(lookup(dta, u"harbour"_s), alphaHits());
        EXPECT_TRUE(databaseBytes(dta) == before);
        expectSound(dta);
    }
    EXPECT_GT(kills, 3);
}
