// A dead add's journal beside members no stamp speaks for, two stamps, or a stamp that lies: what the members hold decides, never their lengths alone, and nothing committed is lost.
#include "add_history.h"
#include "database/database_stamp.h"

#include <functional>

using namespace qiv;
using namespace qiv::test;

namespace {

// The visible files of a folder but its stamp: a copy made where the stamp
// was hidden, or an rsync that skipped a stamp of the same size and time.
bool copyMembersWithoutStamp(const QString &from, const QString &to)
{
    for (const QString &name : QDir(from).entryList(QDir::Files))
        if (name != u"N.stamp"_s) {
            QFile::remove(to + u'/' + name);
            if (!QFile::copy(from + u'/' + name, to + u'/' + name))
                return false;
        }
    return true;
}

} // namespace

// An older backup of the database put back without its stamp over a killed
// add, at points before and after the add's commit: no stamp describes the
// members, which hold together and show nothing of the add. They are
// another copy's: the journal is set aside and named, the backup read byte
// for byte, and a later add leaves a sound database.
TEST_F(AddHistory, AStamplessOlderBackupOverAKilledAddIsReadAsTheBackup)
{
    const QString dta = db(u"o"_s);
    const QString folderPath = QFileInfo(dta).absolutePath();
    const QString backup = home.path() + u"/backup"_s;
    int kills = 0;
    for (const QString &kill : { u"exit:write:3"_s, u"exit:write:9"_s, u"exit:commit:1"_s, u"exit:sync:6"_s,
             u"exit:delete:1"_s }) {
        SCOPED_TRACE(kill.toStdString());
        ASSERT_TRUE(QDir(backup).removeRecursively());
        ASSERT_EQ(bench({ u"build"_s, alpha, dta }).exitCode, 0);
        ASSERT_TRUE(test::ranWell(u"cp"_s, { u"-a"_s, folderPath, backup }));
        add(dta, other);
        const BenchRun killed = bench({ u"add"_s, dta, added }, kill);
        ASSERT_EQ(killed.exitCode, 9) << killed.errors.toStdString();
        ASSERT_TRUE(QFileInfo::exists(journalOf(dta)));
        ++kills;
        ASSERT_TRUE(copyMembersWithoutStamp(backup, folderPath));
        const QMap<QString, QByteArray> wanted = membersOf(backup + u"/N.dta"_s);

        const BenchRun read = bench({ u"lookup"_s, dta, u"harbour"_s });
        EXPECT_EQ(read.exitCode, 0) << read.errors.toStdString();
        EXPECT_EQ(read.output.trimmed(), alphaHits());
        EXPECT_TRUE(read.errors.contains(added)) << read.errors.toStdString();
        EXPECT_TRUE(membersOf(dta) == wanted);
        EXPECT_FALSE(QFileInfo::exists(journalOf(dta)));
        EXPECT_EQ(setAsideJournals(dta).size(), 1);
        expectSound(dta);
        add(dta, later());
        expectSound(dta);
        EXPECT_EQ(lookup(dta, u"harbour"_s), alphaHits());
        for (const QString &aside : setAsideJournals(dta))
            ASSERT_TRUE(QFile::remove(QFileInfo(dta).dir().filePath(aside)));
    }
    EXPECT_EQ(kills, 5);
}

// An add killed after its commit, only its journal's deletion left; then
// its stamp deleted (a file of no known use), cut, another database's or an
// older backup's put in its place, or a disk check lengthens a member past
// the add's end. The members hold the whole add: it is the finished add,
// kept, given its finished state (the lengthened member cut back to the
// add's end). A stamp made by hand at a later state of the add's own
// history over a half add's members never makes it whole: the half add is
// taken back.
TEST_F(AddHistory, AFinishedAddIsFinishedWhateverTheStampBesideIt)
{
    const QString dta = db(u"d"_s);
    const QString folderPath = QFileInfo(dta).absolutePath();
    const QString stamp = folderPath + u"/N.stamp"_s;
    const QString foreign = db(u"f"_s);
    const QString older = home.path() + u"/older"_s;
    ASSERT_EQ(bench({ u"build"_s, folder(u"beta"_s, u"lantern"_s, 1), foreign }).exitCode, 0);
    const std::pair<const char *, std::function<void()>> fates[] = {
        { "deleted", [&] { ASSERT_TRUE(QFile::remove(stamp)); } },
        { "cut", [&] { putBytes(stamp, bytesOf(stamp).first(300)); } },
        { "another database's", [&] { putBytes(stamp, bytesOf(QFileInfo(foreign).dir().filePath(u"N.stamp"_s))); } },
        { "an older backup's", [&] { putBytes(stamp, bytesOf(older + u"/N.stamp"_s)); } },
        { "kept, the .dta lengthened by a disk check",
            [&] {
                QFile file(folderPath + u"/N.dta"_s);
                ASSERT_TRUE(file.open(QIODevice::Append));
                file.write(QByteArray(4096, 'Q'));
            } },
    };
    for (const QString &kill : { u"exit:delete:1"_s, u"exit:sync:6"_s })
        for (const auto &[fate, doToStamp] : fates) {
            SCOPED_TRACE((kill + u", the stamp "_s + QLatin1StringView(fate)).toStdString());
            ASSERT_TRUE(QDir(older).removeRecursively());
            ASSERT_EQ(bench({ u"build"_s, alpha, dta }).exitCode, 0);
            ASSERT_TRUE(test::ranWell(u"cp"_s, { u"-a"_s, folderPath, older }));
            ASSERT_EQ(bench({ u"add"_s, dta, added }, kill).exitCode, 9);
            ASSERT_TRUE(QFileInfo::exists(journalOf(dta)));
            const dbfiles::AddJournalContent journal = dbfiles::decodeAddJournal(bytesOf(journalOf(dta))).value();
            ASSERT_TRUE(holdsTheWholeAdd(dta, journal));
            const QMap<QString, QByteArray> whole = membersOf(dta);
            doToStamp();

            EXPECT_EQ(lookup(dta, u"beacon"_s), added + u";4|"_s);
            EXPECT_TRUE(membersOf(dta) == whole);
            EXPECT_FALSE(QFileInfo::exists(journalOf(dta)));
            EXPECT_TRUE(setAsideJournals(dta).isEmpty());
            EXPECT_EQ(dbfiles::readStamp(dta).value().now, journal.states.done);
            expectSound(dta);
        }

    // A half add's members, and a stamp made by hand that describes them at
    // a state after the add's finished one.
    ASSERT_EQ(bench({ u"build"_s, alpha, dta }).exitCode, 0);
    const QMap<QString, QByteArray> before = databaseBytes(dta);
    ASSERT_EQ(bench({ u"add"_s, dta, added }, u"exit:write:9"_s).exitCode, 9);
    const dbfiles::AddJournalContent journal = dbfiles::decodeAddJournal(bytesOf(journalOf(dta))).value();
    ASSERT_FALSE(holdsTheWholeAdd(dta, journal));
    dbfiles::StampFile lying = dbfiles::readStamp(dta).value().settled();
    lying.now = journal.states.done;
    lying.ids[std::size_t(lying.now.writes % dbfiles::kStampHistory)] = lying.now.id;
    lying = lying.advancedTo(dbfiles::randomStampNumber());
    lying.print = dbfiles::stampPrintOf(dta).value();
    ASSERT_TRUE(dbfiles::writeStampFile(stamp, lying).isOk());
    EXPECT_EQ(lookup(dta, u"harbour"_s), alphaHits());
    QMap<QString, QByteArray> after = databaseBytes(dta);
    after.remove(u"N.stamp"_s);
    QMap<QString, QByteArray> was = before;
    was.remove(u"N.stamp"_s);
    EXPECT_TRUE(after == was);
    EXPECT_EQ(dbfiles::readStamp(dta).value().now, journal.states.before);
    expectSound(dta);
}

// A backup made where earlier versions of Qiv kept the stamp hidden
// (.N.stamp), put back whole over a killed add (cp -a backup/. N/): the
// killed add's stamp stays in today's place, beside the backup's hidden one.
// The one that describes the members speaks: the backup (as it was, or with
// a document of its own added) is read byte for byte, the journal set aside,
// and its stamp moved into its place with its history.
TEST_F(AddHistory, ABackupWithTheHiddenStampPutBackWholeIsReadAsTheBackup)
{
    const QString dta = db(u"h"_s);
    const QString folderPath = QFileInfo(dta).absolutePath();
    const QString backup = home.path() + u"/backup"_s;
    for (const bool ownAdd : { false, true }) {
        SCOPED_TRACE(ownAdd ? "the backup added a document of its own" : "the backup as it was");
        ASSERT_TRUE(QDir(backup).removeRecursively());
        ASSERT_EQ(bench({ u"build"_s, alpha, dta }).exitCode, 0);
        ASSERT_TRUE(test::ranWell(u"cp"_s, { u"-a"_s, folderPath, backup }));
        if (ownAdd)
            add(backup + u"/N.dta"_s, other);
        ASSERT_TRUE(QFile::remove(backup + u"/.N.lock"_s));
        dbfiles::StampFile hidden = dbfiles::readStamp(backup + u"/N.dta"_s).value();
        hidden.print->dnf = { dbfiles::MemberPrint::kUnprinted, 0 };
        ASSERT_TRUE(QFile::remove(backup + u"/N.stamp"_s));
        ASSERT_TRUE(dbfiles::writeStampFile(backup + u"/.N.stamp"_s, hidden).isOk());
        add(dta, later());
        ASSERT_EQ(bench({ u"add"_s, dta, added }, u"exit:write:5"_s).exitCode, 9);
        ASSERT_TRUE(test::ranWell(u"cp"_s, { u"-a"_s, backup + u"/."_s, folderPath + u'/' }));
        const QMap<QString, QByteArray> wanted = membersOf(backup + u"/N.dta"_s);
        const QString backupHits = lookup(backup + u"/N.dta"_s, u"harbour"_s);

        const BenchRun read = bench({ u"lookup"_s, dta, u"harbour"_s });
        EXPECT_EQ(read.exitCode, 0) << read.errors.toStdString();
        EXPECT_EQ(read.output.trimmed(), backupHits);
        EXPECT_TRUE(membersOf(dta) == wanted);
        EXPECT_FALSE(QFileInfo::exists(journalOf(dta)));
        EXPECT_EQ(setAsideJournals(dta).size(), 1);
        EXPECT_FALSE(QFileInfo::exists(dbfiles::earlierStampPath(dta)));
        EXPECT_EQ(dbfiles::readStamp(dta).value().now, hidden.now);
        expectSound(dta);
        for (const QString &aside : setAsideJournals(dta))
            ASSERT_TRUE(QFile::remove(QFileInfo(dta).dir().filePath(aside)));
    }
}

// A hidden stamp's move into its place cut by a power cut on exFAT leaves
// both names, and a disk check empties the one in place: the empty stamp is
// none, the whole hidden one speaks. The check finds nothing wrong, and the
// next add moves the hidden one into its place and goes on from its history.
TEST_F(AddHistory, AnEmptiedStampBesideAWholeHiddenOneIsJudgedByTheHiddenOne)
{
    const QString dta = db(u"e"_s);
    ASSERT_EQ(bench({ u"build"_s, alpha, dta }).exitCode, 0);
    const dbfiles::StampFile stamp = dbfiles::readStamp(dta).value();
    ASSERT_TRUE(QFile::rename(dbfiles::stampPath(dta), dbfiles::earlierStampPath(dta)));
    putBytes(dbfiles::stampPath(dta), QByteArray());
    EXPECT_EQ(dbfiles::readStamp(dta).value(), stamp);
    expectSound(dta);
    EXPECT_EQ(lookup(dta, u"harbour"_s), alphaHits());
    add(dta, added);
    EXPECT_FALSE(QFileInfo::exists(dbfiles::earlierStampPath(dta)));
    EXPECT_TRUE(dbfiles::readStamp(dta).value().hasHad(stamp.now));
    expectSound(dta);
}

// An emptied journal beside one set aside long before: the old set-aside
// says nothing of it. Beside the stamp of a half add whose members it does
// not describe, the empty journal is a half add's record a disk check
// emptied: refused as damaged, the way on said, every file kept. Beside an
// add that wrote nothing, it goes.
TEST_F(AddHistory, AnEmptiedJournalBesideAnOldSetAsideIsJudged)
{
    const QString dta = db(u"s"_s);
    const QString folderPath = QFileInfo(dta).absolutePath();
    buildWithACopyOfItsOwn(dta);
    ASSERT_EQ(bench({ u"add"_s, dta, added }, u"exit:commit:1"_s).exitCode, 9);
    ASSERT_TRUE(test::copyVisibleFiles(copy, folderPath));
    ASSERT_EQ(lookup(dta, u"compass"_s), other + u";4|"_s);
    ASSERT_EQ(setAsideJournals(dta).size(), 1);

    for (const QString &kill : { u"exit:write:9"_s, u"exit:write:2"_s }) {
        SCOPED_TRACE(kill.toStdString());
        const QMap<QString, QByteArray> before = membersOf(dta);
        ASSERT_EQ(bench({ u"add"_s, dta, later() }, kill).exitCode, 9);
        putBytes(journalOf(dta), QByteArray());
        const bool wroteNothing = membersOf(dta) == before;
        const QMap<QString, QByteArray> left = databaseBytes(dta);
        const BenchRun read = bench({ u"lookup"_s, dta, u"compass"_s });
        if (wroteNothing) {
            EXPECT_EQ(read.exitCode, 0) << read.errors.toStdString();
            EXPECT_EQ(read.output.trimmed(), other + u";4|"_s);
            EXPECT_FALSE(QFileInfo::exists(journalOf(dta)));
            expectSound(dta);
        } else {
            EXPECT_EQ(read.exitCode, 1) << read.output.toStdString();
            EXPECT_TRUE(read.errors.contains(u"damaged"_s) && read.errors.contains(u"empty"_s)
                && read.errors.contains(u"hidden files too"_s))
                << read.errors.toStdString();
            QMap<QString, QByteArray> now = databaseBytes(dta);
            EXPECT_TRUE(now == left);
            EXPECT_TRUE(QFileInfo::exists(journalOf(dta)));
            ASSERT_TRUE(test::copyVisibleFiles(copy, folderPath));
            ASSERT_TRUE(QFile::remove(journalOf(dta)));
        }
        EXPECT_EQ(setAsideJournals(dta).size(), 1);
    }
}

// An earlier version's add cut short (its journal, its hidden stamp), then
// the visible files of a copy put back under it that added a document of its
// own at the same number, sharing no word: the journal names what its add
// was about to write over, never what it wrote, and nothing in the files
// shows its add wrote that document. It is refused, naming the document it
// would cut; the copy's files and the journal stay as they are.
TEST_F(AddHistory, AnEarlierJournalNeverCutsADocumentItCannotShowItsAddWrote)
{
    const QString dta = db(u"x"_s);
    const QString folderPath = QFileInfo(dta).absolutePath();
    const QString backup = home.path() + u"/backup"_s;
    const QString own = later();
    for (const QString &kill : { u"exit:commit:1"_s, u"exit:write:5"_s, u"exit:write:8"_s }) {
        SCOPED_TRACE(kill.toStdString());
        ASSERT_TRUE(QDir(backup).removeRecursively());
        ASSERT_EQ(bench({ u"build"_s, alpha, dta }).exitCode, 0);
        ASSERT_TRUE(test::ranWell(u"cp"_s, { u"-a"_s, folderPath, backup }));
        add(backup + u"/N.dta"_s, own);
        ASSERT_TRUE(QFile::remove(backup + u"/N.stamp"_s));
        ASSERT_EQ(bench({ u"add"_s, dta, added }, kill).exitCode, 9);
        leaveAsAnEarlierVersion(dta, dbfiles::decodeAddJournal(bytesOf(journalOf(dta))).value());
        const QByteArray journal = bytesOf(journalOf(dta));
        ASSERT_TRUE(test::copyVisibleFiles(backup, folderPath));
        const QMap<QString, QByteArray> putBack = membersOf(dta);

        const BenchRun read = bench({ u"lookup"_s, dta, u"pilot"_s });
        EXPECT_EQ(read.exitCode, 1) << read.output.toStdString();
        EXPECT_TRUE(read.errors.contains(u"cannot be obeyed"_s) && read.errors.contains(own)
            && read.errors.contains(u"hidden files too"_s))
            << read.errors.toStdString();
        EXPECT_TRUE(membersOf(dta) == putBack);
        EXPECT_EQ(bytesOf(journalOf(dta)), journal);
        ASSERT_TRUE(QFile::remove(journalOf(dta)));
        const BenchRun copy = bench({ u"lookup"_s, dta, u"pilot"_s });
        EXPECT_EQ(copy.exitCode, 0) << copy.errors.toStdString();
        EXPECT_EQ(copy.output.trimmed(), own + u";4|"_s);
    }
}
