// What a dead add leaves is judged by the database's history: an undo cut short is done again, a journal of another copy or of a finished add is never obeyed, a build never lands on an add reported done.
#include "add_history.h"
#include "bench_process.h"
#include "database/add_journal_format.h"
#include "database/install_marker.h"
#include "database/database_identity.h"
#include "database/database_stamp.h"
#include "database/opened_database.h"
#include "database/pending_install.h"
#include "platform/crc32c.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QtEndian>

#include <cstring>
#include <functional>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace qiv;
using test::BenchRun;
using test::bench;
using test::PausedBench;

using namespace qiv::test;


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
    buildWithACopyOfItsOwn(dta);
    ASSERT_EQ(bench({ u"add"_s, dta, added }, u"exit:commit:1"_s).exitCode, 9);
    ASSERT_TRUE(test::ranWell(u"cp"_s, { u"-a"_s, copy + u"/."_s, folder + u'/' }));
    ASSERT_TRUE(QFileInfo::exists(journalOf(dta)));
    const QMap<QString, QByteArray> copied = databaseBytes(copy + u"/N.dta"_s);

    const BenchRun read = bench({ u"lookup"_s, dta, u"compass"_s });
    EXPECT_EQ(read.exitCode, 0) << read.errors.toStdString();
    EXPECT_EQ(read.output.trimmed(), other + u";4|"_s);
    EXPECT_TRUE(read.errors.contains(added) && read.errors.contains(u"Add the document again"_s))
        << read.errors.toStdString();
    EXPECT_FALSE(QFileInfo::exists(journalOf(dta)));
    EXPECT_EQ(setAsideJournals(dta).size(), 1);
    EXPECT_TRUE(databaseBytes(dta) == copied);
    expectSound(dta);
    // Set aside once: the next reader has nothing to say.
    const BenchRun again = bench({ u"lookup"_s, dta, u"harbour"_s });
    EXPECT_EQ(again.exitCode, 0);
    EXPECT_TRUE(again.errors.isEmpty()) << again.errors.toStdString();
}

// Whatever became of the stamp beside a killed add's journal, it says
// nothing of the journal: a power cut on exFAT takes a stamp being renamed
// over (the add writes it twice), a user deletes it, a copy brings a
// damaged one or another database's. The journal is judged by the members
// it names: where they hold part of what it wrote the half add is taken
// back, never read whole; where they hold all of it (the add was killed once
// its members were written) it is the finished add, given its finished
// state. Either way the next add has a stamp again.
TEST_F(AddHistory, AJournalIsJudgedByItsMembersWhateverBecameOfTheStamp)
{
    const QString dta = db(u"m"_s);
    const QString stamp = QFileInfo(dta).dir().filePath(u"N.stamp"_s);
    const QString foreign = db(u"f"_s);
    ASSERT_EQ(bench({ u"build"_s, folder(u"beta"_s, u"lantern"_s, 1), foreign }).exitCode, 0);
    const std::pair<const char *, std::function<void()>> fates[] = {
        { "removed", [&] { ASSERT_TRUE(QFile::remove(stamp)); } },
        { "damaged", [&] { putBytes(stamp, bytesOf(stamp).first(200)); } },
        { "another database's", [&] { putBytes(stamp, bytesOf(QFileInfo(foreign).dir().filePath(u"N.stamp"_s))); } },
    };
    int kills = 0;
    int finished = 0;
    for (int k = 1; k < 40; ++k) {
        const auto &[fate, doToStamp] = fates[k % std::size(fates)];
        const QString kill = k == 1 ? u"exit:commit:1"_s : u"exit:write:%1"_s.arg(k);
        SCOPED_TRACE((kill + u", the stamp "_s + QLatin1StringView(fate)).toStdString());
        ASSERT_EQ(bench({ u"build"_s, alpha, dta }).exitCode, 0);
        QMap<QString, QByteArray> before = databaseBytes(dta);
        before.remove(u"N.stamp"_s);
        const BenchRun killed = bench({ u"add"_s, dta, added }, kill);
        if (killed.exitCode == 0)
            break;
        ASSERT_EQ(killed.exitCode, 9) << killed.errors.toStdString();
        if (!QFileInfo::exists(journalOf(dta)))
            continue; // killed before its journal: nothing was written
        ++kills;
        const dbfiles::AddJournalContent journal = dbfiles::decodeAddJournal(bytesOf(journalOf(dta))).value();
        const bool whole = holdsTheWholeAdd(dta, journal);
        QMap<QString, QByteArray> killedBytes = databaseBytes(dta);
        killedBytes.remove(u"N.stamp"_s);
        killedBytes.remove(u".N.add"_s);
        doToStamp();
        const BenchRun read = bench({ u"lookup"_s, dta, u"harbour"_s });
        EXPECT_EQ(read.exitCode, 0) << read.errors.toStdString();
        QMap<QString, QByteArray> after = databaseBytes(dta);
        after.remove(u"N.stamp"_s);
        if (whole) {
            ++finished;
            EXPECT_TRUE(read.output.contains(alphaHits()) && read.output.contains(added)) << read.output.toStdString();
            EXPECT_TRUE(after == killedBytes);
            EXPECT_EQ(dbfiles::readStamp(dta).value().now, journal.states.done);
        } else {
            EXPECT_EQ(read.output.trimmed(), alphaHits());
            EXPECT_TRUE(after == before);
        }
        EXPECT_FALSE(QFileInfo::exists(journalOf(dta)));
        EXPECT_TRUE(setAsideJournals(dta).isEmpty());
        expectSound(dta);
        add(dta, other);
        EXPECT_EQ(lookup(dta, u"compass"_s), other + (whole ? u";5|"_s : u";4|"_s));
    }
    EXPECT_GT(kills, 6);
    EXPECT_GT(finished, 0);
    EXPECT_LT(finished, kills);
}

// A backup put back over a folder where an add died, as users do it: the
// visible files copied over (a file manager that hides dot files, or
// cp backup/* N/), or rsync -a, which skips a stamp of the same size written
// in the same second. The killed add's journal stays, beside members it was
// not written for, and the backup committed adds of its own. The visible
// files carry the backup's stamp, whose history the journal's is not: it is
// set aside, the user told which document's add did not finish, and the
// backup is read byte for byte. Where rsync left the database's own stamp
// behind, the members are judged by themselves: where the backup wrote past
// what the dead add would (two documents) they show another copy, and the
// same follows. Where its one add wrote the records the journal names as the
// dead add did, and differs only past the old ends (another document's path
// and words), nothing tells it from the stale bytes a power cut leaves there:
// the add is taken back, the user told so and that a copy put back may be
// put back again, which then reads whole.
TEST_F(AddHistory, AJournalIsNeverObeyedOverTheVisibleFilesOfABackupThatShowsAnotherCopy)
{
    const QString dta = db(u"v"_s);
    const QString folderPath = QFileInfo(dta).absolutePath();
    const QString backup = home.path() + u"/backup"_s;
    const QString second = home.writeFile(u"new/second.txt"_s, u"harbour quadrant sextant "_s.repeated(5).toUtf8());
    const auto visibleFiles = [](const QString &from) {
        QStringList files;
        for (const QString &name : QDir(from).entryList(QDir::Files))
            files.append(from + u'/' + name);
        return files;
    };
    const std::pair<const char *, std::function<bool()>> restores[] = {
        { "cp backup/* N/", [&] { return test::ranWell(u"cp"_s, visibleFiles(backup) + QStringList { folderPath + u'/' }); } },
        { "rsync -a backup/ N/, both stamps written in one second",
            [&] {
                // The backup's members were written earlier than the
                // database's; its stamp in the same second as the database's.
                return test::ranWell(u"touch"_s, QStringList { u"-d"_s, u"1 hour ago"_s } + visibleFiles(backup))
                    && test::ranWell(u"touch"_s, { u"-r"_s, folderPath + u"/N.stamp"_s, backup + u"/N.stamp"_s })
                    && test::ranWell(u"rsync"_s, { u"-a"_s, backup + u'/', folderPath + u'/' });
            } },
    };
    int kills = 0;
    for (int k = 1; k < 40; ++k) {
        const auto &[how, restore] = restores[k % std::size(restores)];
        const bool twoAdds = k % 4 < 2;
        const QString kill = k == 1 ? u"exit:commit:1"_s : u"exit:write:%1"_s.arg(k);
        SCOPED_TRACE((kill + u", then "_s + QLatin1StringView(how) + (twoAdds ? u", two adds"_s : u", one add"_s))
                .toStdString());
        ASSERT_TRUE(QDir(backup).removeRecursively());
        ASSERT_EQ(bench({ u"build"_s, alpha, dta }).exitCode, 0);
        ASSERT_TRUE(test::ranWell(u"cp"_s, { u"-a"_s, folderPath, backup }));
        add(backup + u"/N.dta"_s, other);
        if (twoAdds)
            add(backup + u"/N.dta"_s, second);
        const BenchRun killed = bench({ u"add"_s, dta, added }, kill);
        if (killed.exitCode == 0)
            break;
        ASSERT_EQ(killed.exitCode, 9) << killed.errors.toStdString();
        const bool journalled = QFileInfo::exists(journalOf(dta));
        kills += journalled;
        ASSERT_TRUE(restore());
        QMap<QString, QByteArray> wanted = databaseBytes(backup + u"/N.dta"_s);
        wanted.remove(u"N.stamp"_s);
        const auto readWhole = [&](const BenchRun &read) {
            EXPECT_EQ(read.exitCode, 0) << read.errors.toStdString();
            EXPECT_EQ(read.output.trimmed(), other + u";4|"_s);
            QMap<QString, QByteArray> now = databaseBytes(dta);
            now.remove(u"N.stamp"_s);
            EXPECT_TRUE(now == wanted);
            EXPECT_FALSE(QFileInfo::exists(journalOf(dta)));
            expectSound(dta);
        };

        const BenchRun read = bench({ u"lookup"_s, dta, u"compass"_s });
        const bool stampCarried = k % std::size(restores) == 0;
        if (!journalled || twoAdds || stampCarried) {
            readWhole(read);
            EXPECT_EQ(setAsideJournals(dta).size(), journalled ? 1 : 0);
            if (journalled)
                EXPECT_TRUE(read.errors.contains(added) && read.errors.contains(u"Add the document again"_s))
                    << read.errors.toStdString();
        } else {
            EXPECT_EQ(read.exitCode, 0) << read.errors.toStdString();
            EXPECT_EQ(read.output.trimmed(), QString());
            EXPECT_TRUE(read.errors.contains(added) && read.errors.contains(u"put its files back again"_s))
                << read.errors.toStdString();
            EXPECT_TRUE(setAsideJournals(dta).isEmpty());
            expectSound(dta);
            ASSERT_TRUE(restore());
            readWhole(bench({ u"lookup"_s, dta, u"compass"_s }));
        }
        for (const QString &aside : setAsideJournals(dta))
            ASSERT_TRUE(QFile::remove(QFileInfo(dta).dir().filePath(aside)));
    }
    EXPECT_GT(kills, 6);
}

// A journal that a sync brings back each time it runs (a folder refreshed
// from a copy that still holds it) is set aside once, not once a sync.
TEST_F(AddHistory, AJournalBroughtBackByEachSyncIsSetAsideOnce)
{
    const QString dta = db(u"r"_s);
    buildWithACopyOfItsOwn(dta);
    ASSERT_EQ(bench({ u"add"_s, dta, added }, u"exit:commit:1"_s).exitCode, 9);
    const QByteArray journal = bytesOf(journalOf(dta));
    for (int sync = 0; sync < 3; ++sync) {
        ASSERT_TRUE(test::ranWell(u"cp"_s, { u"-a"_s, copy + u"/."_s, QFileInfo(dta).absolutePath() + u'/' }));
        putBytes(journalOf(dta), journal);
        EXPECT_EQ(lookup(dta, u"compass"_s), other + u";4|"_s);
    }
    EXPECT_EQ(setAsideJournals(dta).size(), 1);
}

// The visible files of a copy put back over a folder where an add died, as
// users copy (a file manager, cp backup/* N/): they carry the copy's stamp,
// whose history tells it from the dead add's members whatever its lengths: a
// copy that committed a smaller add of its own sharing an old word, one that
// added the very same document, and one an add behind. The journal is set
// aside, the copy read byte for byte, and a later add of a document without
// that word leaves a sound database whose lookup of it lists the copy's
// documents alone.
TEST_F(AddHistory, TheVisibleFilesOfACopyPutBackOverADeadAddAreReadAsTheCopy)
{
    const QString dta = db(u"c"_s);
    const QString folderPath = QFileInfo(dta).absolutePath();
    const QString backup = home.path() + u"/backup"_s;
    const QString small = home.writeFile(u"new/small.txt"_s, u"harbour skiff "_s.repeated(3).toUtf8());
    const QString later = home.writeFile(u"new/later.txt"_s, u"tide pilot "_s.repeated(5).toUtf8());
    const std::pair<const char *, std::function<void()>> copies[] = {
        { "a copy that added a smaller document sharing an old word", [&] { add(backup + u"/N.dta"_s, small); } },
        { "a copy that added the very same document", [&] { add(backup + u"/N.dta"_s, added); } },
        { "a copy an add behind", [&] { add(dta, other); } },
    };
    int kills = 0;
    for (const auto &[name, makeCopy] : copies)
        for (const QString &kill : { u"exit:commit:1"_s, u"exit:write:2"_s, u"exit:write:4"_s, u"exit:write:7"_s,
                 u"exit:write:11"_s, u"exit:write:16"_s, u"exit:write:22"_s }) {
            SCOPED_TRACE((QLatin1StringView(name) + u", "_s + kill).toStdString());
            ASSERT_TRUE(QDir(backup).removeRecursively());
            ASSERT_EQ(bench({ u"build"_s, alpha, dta }).exitCode, 0);
            ASSERT_TRUE(test::ranWell(u"cp"_s, { u"-a"_s, folderPath, backup }));
            makeCopy();
            const BenchRun killed = bench({ u"add"_s, dta, added }, kill);
            if (killed.exitCode == 0 || !QFileInfo::exists(journalOf(dta)))
                continue; // the add has fewer writes, or was cut before its journal
            ASSERT_EQ(killed.exitCode, 9) << killed.errors.toStdString();
            ++kills;
            ASSERT_TRUE(test::copyVisibleFiles(backup, folderPath));
            const QMap<QString, QByteArray> copied = databaseBytes(backup + u"/N.dta"_s);
            const QString copyHits = lookup(backup + u"/N.dta"_s, u"harbour"_s);

            const BenchRun read = bench({ u"lookup"_s, dta, u"harbour"_s });
            EXPECT_EQ(read.exitCode, 0) << read.errors.toStdString();
            EXPECT_EQ(read.output.trimmed(), copyHits);
            EXPECT_TRUE(read.errors.contains(added) && read.errors.contains(u"Add the document again"_s))
                << read.errors.toStdString();
            EXPECT_TRUE(databaseBytes(dta) == copied);
            EXPECT_FALSE(QFileInfo::exists(journalOf(dta)));
            EXPECT_EQ(setAsideJournals(dta).size(), 1);
            expectSound(dta);
            add(dta, later);
            expectSound(dta);
            EXPECT_EQ(lookup(dta, u"harbour"_s), copyHits);
            for (const QString &aside : setAsideJournals(dta))
                ASSERT_TRUE(QFile::remove(QFileInfo(dta).dir().filePath(aside)));
        }
    EXPECT_GT(kills, 9);
}

// A copy of the whole folder, hidden files too, taken while two adds ran one
// after the other, as a slow copier takes it: the information file and the
// first add's journal during the first add, the rest after the second. Its
// stamp names a state after the first add finished, and its files hold
// neither that add nor what the stamp describes: the copy was taken while
// the database changed. It is refused as damaged, saying so, with the
// journal and every file kept, never read as a mix.
TEST_F(AddHistory, ACopyTakenAcrossTwoAddsIsRefusedNeverReadAsAMix)
{
    const QString dta = db(u"t"_s);
    const QString folderPath = QFileInfo(dta).absolutePath();
    const QString taken = home.path() + u"/taken"_s;
    for (const QString &step : { u"commit:1"_s, u"write:3"_s }) {
        SCOPED_TRACE(step.toStdString());
        ASSERT_TRUE(QDir(taken).removeRecursively());
        ASSERT_TRUE(QDir().mkpath(taken));
        ASSERT_EQ(bench({ u"build"_s, alpha, dta }).exitCode, 0);
        {
            PausedBench first({ u"add"_s, dta, added }, step);
            ASSERT_TRUE(first.reached());
            ASSERT_TRUE(test::ranWell(u"cp"_s, { u"-p"_s, folderPath + u"/N.DNF"_s, journalOf(dta), taken + u'/' }));
            EXPECT_EQ(first.go().exitCode, 0);
        }
        add(dta, other);
        QStringList rest;
        for (const QString &name : QDir(folderPath).entryList(QDir::Files | QDir::Hidden))
            if (name != u"N.DNF"_s && !name.endsWith(u".lock"_s))
                rest.append(folderPath + u'/' + name);
        ASSERT_TRUE(test::ranWell(u"cp"_s, QStringList { u"-p"_s } + rest + QStringList { taken + u'/' }));
        const QString copy = taken + u"/N.dta"_s;
        const QMap<QString, QByteArray> left = databaseBytes(copy);
        const QByteArray journal = bytesOf(journalOf(copy));
        ASSERT_FALSE(journal.isEmpty());

        const BenchRun read = bench({ u"lookup"_s, copy, u"harbour"_s });
        EXPECT_EQ(read.exitCode, 1) << read.output.toStdString();
        EXPECT_TRUE(read.errors.contains(u"copied while it changed"_s)) << read.errors.toStdString();
        EXPECT_TRUE(databaseBytes(copy) == left);
        EXPECT_EQ(bytesOf(journalOf(copy)), journal);
        EXPECT_TRUE(setAsideJournals(copy).isEmpty());
    }
}

// A database an earlier version of Qiv stamped keeps its stamp hidden, in
// the third form: it is read there, so a listing taken over it still holds,
// and moved into its place with its history by the next program that holds
// the writer lock (here the owner's reader, once the lock is free); a later
// add goes on from that history, with the whole print.
TEST_F(AddHistory, AnEarlierVersionsHiddenStampIsReadAndMovedWithItsHistory)
{
    const QString dta = db(u"h"_s);
    ASSERT_EQ(bench({ u"build"_s, alpha, dta }).exitCode, 0);
    dbfiles::StampFile earlier = dbfiles::readStamp(dta).value();
    earlier.print->dnf = { dbfiles::MemberPrint::kUnprinted, 0 };
    ASSERT_TRUE(QFile::remove(dbfiles::stampPath(dta)));
    ASSERT_TRUE(dbfiles::writeStampFile(dbfiles::earlierStampPath(dta), earlier).isOk());
    ASSERT_TRUE(bytesOf(dbfiles::earlierStampPath(dta)).startsWith("QIVSTMP3"));
    const DatabaseIdentity listed = DatabaseIdentity::forListing(dta);
    ASSERT_TRUE(listed.isKnown());
    EXPECT_EQ(dbfiles::readStamp(dta).value(), earlier);

    EXPECT_EQ(lookup(dta, u"harbour"_s), alphaHits());
    EXPECT_FALSE(QFileInfo::exists(dbfiles::earlierStampPath(dta)));
    EXPECT_EQ(bytesOf(dbfiles::stampPath(dta)), dbfiles::encodeStamp(earlier));
    EXPECT_TRUE(listed.matches(DatabaseIdentity::of(dta).value()));

    add(dta, added);
    const dbfiles::StampFile now = dbfiles::readStamp(dta).value();
    EXPECT_TRUE(now.hasHad(earlier.now));
    EXPECT_EQ(now.now.writes, earlier.now.writes + 1);
    EXPECT_TRUE(bytesOf(dbfiles::stampPath(dta)).startsWith("QIVSTMP5"));
    EXPECT_TRUE(listed.matches(DatabaseIdentity::of(dta).value()));
    expectSound(dta);
}

// A listing matches only the members it was read from: the visible files of
// another copy put at its path leave its stamp behind, and members deleted
// by hand and made anew by an add at the same path are another database,
// with a stamp of its own.
TEST_F(AddHistory, AListingMatchesOnlyTheMembersItWasReadFrom)
{
    const QString dta = db(u"i"_s);
    const QString folderPath = QFileInfo(dta).absolutePath();
    buildWithACopyOfItsOwn(dta);
    add(dta, added);
    const auto stillMatches = [&](const DatabaseIdentity &listed) {
        return listed.matches(DatabaseIdentity::of(dta).value())
            && OpenedDatabase(dta, listed).status().code() != Status::Code::Stale;
    };
    const DatabaseIdentity listed = DatabaseIdentity::forListing(dta);
    ASSERT_TRUE(stillMatches(listed));
    QStringList visible;
    for (const QString &name : QDir(copy).entryList(QDir::Files))
        visible.append(copy + u'/' + name);
    ASSERT_TRUE(test::ranWell(u"cp"_s, visible + QStringList { folderPath + u'/' }));
    EXPECT_FALSE(stillMatches(listed)) << "another copy's visible files beside its stamp";

    const DatabaseIdentity relisted = DatabaseIdentity::forListing(dta);
    const quint64 install = dbfiles::readStamp(dta).value().now.install;
    for (const QString &name : QDir(folderPath).entryList({ u"N.*"_s }, QDir::Files))
        ASSERT_TRUE(QFile::remove(folderPath + u'/' + name));
    add(dta, added);
    EXPECT_FALSE(stillMatches(relisted)) << "members deleted by hand and made anew by an add";
    EXPECT_NE(dbfiles::readStamp(dta).value().now.install, install);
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
    ASSERT_TRUE(test::ranWell(u"cp"_s, { u"-a"_s, folder, home.path() + u"/older"_s }));
    ASSERT_TRUE(test::ranWell(u"cp"_s, { u"-a"_s, folder, home.path() + u"/copy"_s }));
    add(dta, added);
    add(home.path() + u"/copy/N.dta"_s, other);
    const DatabaseIdentity listed = DatabaseIdentity::forListing(dta);
    ASSERT_TRUE(listed.isKnown());
    const auto matchesAfter = [&](const QString &putThere) {
        if (!putThere.isEmpty()) {
            EXPECT_TRUE(QDir(folder).removeRecursively());
            EXPECT_TRUE(test::ranWell(u"cp"_s, { u"-a"_s, putThere, folder }));
        }
        return listed.matches(DatabaseIdentity::of(dta).value())
            && OpenedDatabase(dta, listed).status().code() != Status::Code::Stale;
    };
    add(dta, other);
    EXPECT_TRUE(matchesAfter({})) << "a later state of its own history";
    ASSERT_TRUE(test::ranWell(u"cp"_s, { u"-a"_s, folder, home.path() + u"/own"_s }));
    EXPECT_FALSE(matchesAfter(home.path() + u"/copy"_s)) << "another copy with as many writes";
    EXPECT_FALSE(matchesAfter(home.path() + u"/older"_s)) << "an older copy";
    EXPECT_TRUE(matchesAfter(home.path() + u"/own"_s)) << "its own, put back";
}

// A damaged stamp never stops a reader: readers take it for none, the
// members holding together, and the check names it; the next add writes a
// new one.
TEST_F(AddHistory, AStampThatIsNotWholeStopsNoWriterAndNoReader)
{
    const QString dta = db(u"t"_s);
    const QString stamp = QFileInfo(dta).dir().filePath(u"N.stamp"_s);
    ASSERT_EQ(bench({ u"build"_s, alpha, dta }).exitCode, 0);
    putBytes(stamp, "QIVST");
    const BenchRun lookedUp = bench({ u"lookup"_s, dta, u"harbour"_s });
    EXPECT_EQ(lookedUp.exitCode, 0) << lookedUp.errors.toStdString();
    EXPECT_EQ(lookedUp.output.trimmed(), alphaHits());
    const BenchRun check = bench({ u"check"_s, dta });
    EXPECT_FALSE(check.output.contains(u": 0 errors"_s)) << check.output.toStdString();
    EXPECT_TRUE(check.output.contains(u"stamp"_s)) << check.output.toStdString();

    add(dta, added);
    EXPECT_TRUE(bytesOf(stamp).startsWith("QIVSTMP5"));
    expectSound(dta);
    const BenchRun deep = bench({ u"deep"_s, dta, u"beacon"_s });
    EXPECT_EQ(deep.exitCode, 0) << deep.errors.toStdString();
    EXPECT_TRUE(deep.output.contains(added)) << deep.output.toStdString();
    const BenchRun search = bench({ u"search"_s, dta, u"beacon"_s });
    EXPECT_EQ(search.exitCode, 0) << search.errors.toStdString();
    EXPECT_TRUE(search.output.contains(added)) << search.output.toStdString();
}

// A file or folder of the user's under the stamp's name is no stamp: an add
// and a build refuse, naming it, and leave it as it is, while the database
// is read (its members hold together); once it is moved away both go ahead.
TEST_F(AddHistory, AUsersFileUnderTheStampsNameIsNeverReplacedOrDeleted)
{
    const QString dta = db(u"u"_s);
    const QString stamp = QFileInfo(dta).dir().filePath(u"N.stamp"_s);
    for (const bool isFolder : { false, true }) {
        SCOPED_TRACE(isFolder ? "a folder" : "a file");
        ASSERT_EQ(bench({ u"build"_s, alpha, dta }).exitCode, 0);
        ASSERT_TRUE(QFile::remove(stamp));
        if (isFolder) {
            ASSERT_TRUE(QDir().mkpath(stamp));
            putBytes(stamp + u"/inside.txt"_s, "mine");
        } else {
            putBytes(stamp, "my notes on the harbour documents");
        }
        const auto untouched = [&] {
            return isFolder ? bytesOf(stamp + u"/inside.txt"_s) == "mine"
                            : bytesOf(stamp) == "my notes on the harbour documents";
        };
        EXPECT_EQ(lookup(dta, u"harbour"_s), alphaHits());
        for (const QStringList &command : { QStringList { u"add"_s, dta, added }, QStringList { u"build"_s, alpha, dta } }) {
            SCOPED_TRACE(command.first().toStdString());
            const BenchRun refused = bench(command);
            EXPECT_NE(refused.exitCode, 0) << refused.output.toStdString();
            EXPECT_TRUE(refused.errors.contains(stamp) && refused.errors.contains(u"not a stamp"_s))
                << refused.errors.toStdString();
            EXPECT_TRUE(untouched());
        }
        EXPECT_EQ(lookup(dta, u"harbour"_s), alphaHits());
        ASSERT_TRUE(isFolder ? QDir(stamp).removeRecursively() : QFile::remove(stamp));
        add(dta, added);
        EXPECT_TRUE(bytesOf(stamp).startsWith("QIVSTMP5"));
        expectSound(dta);
    }
}

// Leftovers made by hand with checksums that hold: a journal that appends a
// record naming another document, one whose old lengths take in a record
// the add appended, and a marker that names the stamp in place beside a
// half-done add's journal. None is obeyed in a way that leaves a mixed
// database: the first two are refused, the members as the kill left them;
// the marker names members that are not there and is set aside, and the
// journal beside it is taken back.
TEST_F(AddHistory, HandMadeLeftoversWithSumsThatHoldLeaveNoMixedDatabase)
{
    const QString dta = db(u"h"_s);
    const auto expectRefused = [&](const std::function<void(dbfiles::AddJournalContent &)> &craft, const char *why) {
        SCOPED_TRACE(why);
        buildAndKillAnAdd(dta);
        dbfiles::AddJournalContent journal = dbfiles::decodeAddJournal(bytesOf(journalOf(dta))).value();
        craft(journal);
        putBytes(journalOf(dta), dbfiles::encodeAddJournal(journal));
        const QMap<QString, QByteArray> left = databaseBytes(dta);
        const BenchRun read = bench({ u"lookup"_s, dta, u"harbour"_s });
        EXPECT_EQ(read.exitCode, 1) << read.output.toStdString();
        EXPECT_TRUE(read.errors.contains(QLatin1StringView(why))) << read.errors.toStdString();
        EXPECT_TRUE(databaseBytes(dta) == left);
    };
    const auto appended = [](dbfiles::AddJournalContent &journal, dbfiles::Member member) -> dbfiles::WrittenRecord & {
        for (dbfiles::WrittenRecord &record : journal.records)
            if (record.member == member && record.old.isEmpty())
                return record;
        return journal.records.front();
    };
    // The add appends only what names its own document.
    expectRefused(
        [&](dbfiles::AddJournalContent &journal) {
            dbfiles::WrittenRecord &posting = appended(journal, dbfiles::Member::Dta);
            const double another = 2;
            std::memcpy(posting.written.data() + 16, &another, sizeof another);
        },
        "is not the new document's");
    // Old lengths that take in the first posting the add appended, kept as
    // if it had been there before: a record written over that changes more
    // than where a chain leads.
    expectRefused(
        [&](dbfiles::AddJournalContent &journal) {
            const qint64 first = journal.before[std::size_t(dbfiles::Member::Dta)];
            for (dbfiles::WrittenRecord &record : journal.records)
                if (record.member == dbfiles::Member::Dta && record.offset == first)
                    record.old = record.written;
            journal.before[std::size_t(dbfiles::Member::Dta)] += 34;
        },
        "changes more than where its chain leads");

    // A marker naming the install in place, beside an add killed at each of its writes.
    int kills = 0;
    for (int write = 3; write < 40; ++write) {
        SCOPED_TRACE(write);
        ASSERT_EQ(bench({ u"build"_s, alpha, dta }).exitCode, 0);
        const QMap<QString, QByteArray> before = databaseBytes(dta);
        if (bench({ u"add"_s, dta, added }, u"exit:write:%1"_s.arg(write)).exitCode == 0)
            break;
        ++kills;
        const dbfiles::DatabaseStamp now = dbfiles::readStamp(dta).value().now;
        dbfiles::InstallMarker marker { now.install, now.id, now, {} };
        for (dbfiles::Member member : dbfiles::kAllMembers)
            marker.members.append({ member, false, { 1, 1 }, {} });
        putBytes(QFileInfo(dta).dir().filePath(u".N.install"_s),
            dbfiles::installMarkerLines(marker).join(u"\r\n"_s).toUtf8() + "\r\n");
        EXPECT_EQ(lookup(dta, u"harbour"_s), alphaHits());
        EXPECT_TRUE(databaseBytes(dta) == before);
        expectSound(dta);
    }
    EXPECT_GT(kills, 3);
}

// What a file system leaves under a half add is damage, never another
// copy. It may put a member's new size on the disk before its data (exFAT),
// and a device may tear a write inside a sector: past a member's old end the
// killed add's journal then finds bytes that are neither the add's nor
// zeros. The undo cuts them away, so they decide nothing: the add is taken
// back and the database read as it was, byte for byte, with no journal set
// aside. A member shorter than it was before the add, or gone (a lost
// cluster, a file a power cut took), where what is left still holds what the
// journal names, the undo cannot put back: it is refused, with a reason that
// names the member and how to mend it, the journal kept and nothing written;
// a build mends it.
TEST_F(AddHistory, WhatAFileSystemLeftUnderAHalfAddIsTakenBackOrRefusedNeverAnotherCopy)
{
    const QString dta = db(u"z"_s);
    const QString folderPath = QFileInfo(dta).absolutePath();
    const auto overwrite = [&](const QString &name, qint64 from, qint64 to, char with) {
        QFile file(folderPath + u'/' + name);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.seek(from));
        ASSERT_EQ(file.write(QByteArray(qsizetype(to - from), with)), to - from);
    };
    const struct {
        const char *name;
        std::function<void(const QMap<QString, QByteArray> &)> damage;
        bool refused;
    } cases[] = {
        { "Qs past the .pth file's old end",
            [&](const QMap<QString, QByteArray> &before) {
                overwrite(u"N.pth"_s, before.value(u"N.pth"_s).size(), QFileInfo(folderPath + u"/N.pth"_s).size(), 'Q');
            },
            false },
        { "the last 17 bytes of the .dta file zeros",
            [&](const QMap<QString, QByteArray> &) {
                const qint64 size = QFileInfo(dta).size();
                overwrite(u"N.dta"_s, size - 17, size, '\0');
            },
            false },
        { "Qs past every member's old end",
            [&](const QMap<QString, QByteArray> &before) {
                for (const char *name : { "N.dta", "N.wrd", "N.pth", "N.DNF" }) {
                    const QString member = QString::fromLatin1(name);
                    overwrite(member, before.value(member).size(), QFileInfo(folderPath + u'/' + member).size(), 'Q');
                }
            },
            false },
        { "the .pth file lengthened past what the add leaves, as a disk check joins a freed cluster to it",
            [&](const QMap<QString, QByteArray> &) {
                QFile pth(folderPath + u"/N.pth"_s);
                ASSERT_TRUE(pth.open(QIODevice::Append));
                ASSERT_EQ(pth.write(QByteArray(3840, 'Q')), 3840);
            },
            false },
        { "the .pth file cut below its old end",
            [&](const QMap<QString, QByteArray> &before) {
                ASSERT_TRUE(QFile::resize(folderPath + u"/N.pth"_s, before.value(u"N.pth"_s).size() - 264));
            },
            true },
        { "the .DNF file gone", [&](const QMap<QString, QByteArray> &) { ASSERT_TRUE(QFile::remove(folderPath + u"/N.DNF"_s)); },
            true },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(bench({ u"build"_s, alpha, dta }).exitCode, 0);
        const QMap<QString, QByteArray> before = databaseBytes(dta);
        ASSERT_EQ(bench({ u"add"_s, dta, added }, u"exit:commit:1"_s).exitCode, 9);
        c.damage(before);
        if (!c.refused) {
            expectTakenBack(dta, before);
            continue;
        }
        const QMap<QString, QByteArray> left = databaseBytes(dta);
        const QByteArray journal = bytesOf(journalOf(dta));
        const BenchRun read = bench({ u"lookup"_s, dta, u"harbour"_s });
        EXPECT_EQ(read.exitCode, 1) << read.output.toStdString();
        EXPECT_TRUE(read.errors.contains(u"damaged"_s) && read.errors.contains(u"put back a whole copy"_s)
            && read.errors.contains(u"add again the documents"_s))
            << read.errors.toStdString();
        EXPECT_TRUE(databaseBytes(dta) == left);
        EXPECT_EQ(bytesOf(journalOf(dta)), journal);
        EXPECT_TRUE(setAsideJournals(dta).isEmpty());
        ASSERT_EQ(bench({ u"build"_s, alpha, dta }).exitCode, 0);
        EXPECT_EQ(lookup(dta, u"harbour"_s), alphaHits());
        expectSound(dta);
    }
}

// A copy of the folder taken while an add ran can bring the add's journal
// and its finished stamp beside a member from before the add wrote it (the
// copy took that member first), and a stamp's finished state can be made by
// hand over a half-written add. The stamp's print covers the ends of some
// members only: "finished" needs the members to hold the whole add, and
// where they hold part of it the add is taken back, the database read as it
// was before the add, byte for byte.
TEST_F(AddHistory, AFinishedStampBesideAHalfAddNeverMakesItFinished)
{
    const QString dta = db(u"f"_s);
    const QString folderPath = QFileInfo(dta).absolutePath();
    const QString old = home.path() + u"/old"_s;
    for (const char *member : { "N.DNF", "N.dta", "N.wrd", "N.pth", "by hand" }) {
        SCOPED_TRACE(member);
        const bool byHand = std::strcmp(member, "by hand") == 0;
        ASSERT_TRUE(QDir(old).removeRecursively());
        ASSERT_EQ(bench({ u"build"_s, alpha, dta }).exitCode, 0);
        const QMap<QString, QByteArray> before = databaseBytes(dta);
        ASSERT_TRUE(test::ranWell(u"cp"_s, { u"-a"_s, folderPath, old }));
        ASSERT_EQ(bench({ u"add"_s, dta, added }, byHand ? u"exit:write:9"_s : u"exit:delete:1"_s).exitCode, 9);
        ASSERT_TRUE(QFileInfo::exists(journalOf(dta)));
        if (byHand) {
            const dbfiles::AddJournalContent journal = dbfiles::decodeAddJournal(bytesOf(journalOf(dta))).value();
            dbfiles::StampFile stamp = dbfiles::readStamp(dta).value();
            stamp.now = journal.states.done;
            stamp.ids[std::size_t(stamp.now.writes % dbfiles::kStampHistory)] = stamp.now.id;
            stamp.print = dbfiles::stampPrintOf(dta).value();
            ASSERT_TRUE(dbfiles::writeStampFile(QFileInfo(dta).dir().filePath(u"N.stamp"_s), stamp).isOk());
        } else {
            ASSERT_TRUE(QFile::remove(folderPath + u'/' + QLatin1StringView(member)));
            ASSERT_TRUE(test::ranWell(u"cp"_s, { u"-p"_s, old + u'/' + QLatin1StringView(member), folderPath + u'/' }));
        }
        expectTakenBack(dta, before);
    }
}

// A journal renamed into place when a power cut came can keep both names,
// and a disk check (fsck.exfat -y) empties one: .N.add is empty while the
// whole journal sits beside it under its temporary name. It is judged by
// that one: an add that wrote nothing leaves the database as it was.
TEST_F(AddHistory, AJournalADiskCheckEmptiedIsJudgedByItsWholeTemporary)
{
    const QString dta = db(u"e"_s);
    const QString folderPath = QFileInfo(dta).absolutePath();
    ASSERT_EQ(bench({ u"build"_s, alpha, dta }).exitCode, 0);
    const QMap<QString, QByteArray> before = databaseBytes(dta);
    // A journal of an add of these very members, which the add had not
    // begun to write when it was cut.
    ASSERT_EQ(bench({ u"add"_s, dta, added }, u"exit:commit:1"_s).exitCode, 9);
    const QByteArray journal = bytesOf(journalOf(dta));
    ASSERT_FALSE(journal.isEmpty());
    ASSERT_EQ(bench({ u"lookup"_s, dta, u"harbour"_s }).exitCode, 0);
    ASSERT_TRUE(databaseBytes(dta) == before);
    putBytes(folderPath + u"/..N.add-4fsck"_s, journal);
    putBytes(journalOf(dta), QByteArray());
    expectTakenBack(dta, before);
}

// An emptied journal is judged by a whole one of the same database, or by
// the stamp beside the members: a temporary another copy's add left (a copy
// of its folder put over this one) is none of its, and beside a stamp that
// describes the members (no add wrote them since) the empty journal goes; a
// whole journal set aside from its place (the set-aside rename a power cut
// left under both names) leaves the database read as it is.
TEST_F(AddHistory, AnEmptiedJournalIsJudgedOnlyByAWholeOneOfTheSameDatabase)
{
    const QString dta = db(u"ej"_s);
    const QString folderPath = QFileInfo(dta).absolutePath();
    buildWithACopyOfItsOwn(dta);
    // The copy's own add, cut short: its journal is of another history, and
    // says nothing of this database. The stamp beside the members describes
    // them, so no add wrote them since it was counted: the empty journal is
    // over, and goes.
    ASSERT_EQ(bench({ u"add"_s, copy + u"/N.dta"_s, added }, u"exit:commit:1"_s).exitCode, 9);
    const QByteArray copysJournal = bytesOf(journalOf(copy + u"/N.dta"_s));
    ASSERT_FALSE(copysJournal.isEmpty());
    add(dta, added);
    putBytes(folderPath + u"/..N.add-4fsck"_s, copysJournal);
    putBytes(journalOf(dta), QByteArray());
    QMap<QString, QByteArray> left = databaseBytes(dta);
    left.remove(u".N.add"_s);
    const BenchRun over = bench({ u"lookup"_s, dta, u"beacon"_s });
    EXPECT_EQ(over.exitCode, 0) << over.errors.toStdString();
    EXPECT_EQ(over.output.trimmed(), added + u";4|"_s);
    EXPECT_TRUE(databaseBytes(dta) == left);
    EXPECT_FALSE(QFileInfo::exists(journalOf(dta)));
    ASSERT_TRUE(QFile::remove(folderPath + u"/..N.add-4fsck"_s));

    // A database's own dead add, its journal set aside beside a copy's files
    // put over it, and the journal's place left empty.
    const QString second = db(u"ej2"_s);
    const QString secondFolder = QFileInfo(second).absolutePath();
    const QString backup = home.path() + u"/backup2"_s;
    ASSERT_EQ(bench({ u"build"_s, alpha, second }).exitCode, 0);
    ASSERT_TRUE(test::ranWell(u"cp"_s, { u"-a"_s, secondFolder, backup }));
    add(backup + u"/N.dta"_s, other);
    ASSERT_EQ(bench({ u"add"_s, second, added }, u"exit:commit:1"_s).exitCode, 9);
    ASSERT_TRUE(test::copyVisibleFiles(backup, secondFolder));
    ASSERT_EQ(bench({ u"lookup"_s, second, u"harbour"_s }).exitCode, 0);
    ASSERT_EQ(setAsideJournals(second).size(), 1);
    putBytes(journalOf(second), QByteArray());
    const QMap<QString, QByteArray> asItIs = databaseBytes(second);
    const BenchRun read = bench({ u"lookup"_s, second, u"harbour"_s });
    EXPECT_EQ(read.exitCode, 0) << read.errors.toStdString();
    EXPECT_EQ(read.output.trimmed(), lookup(backup + u"/N.dta"_s, u"harbour"_s));
    EXPECT_FALSE(QFileInfo::exists(journalOf(second)));
    EXPECT_EQ(setAsideJournals(second).size(), 1);
    EXPECT_TRUE(databaseBytes(second) == asItIs);
}

// A stamp of the earlier form names no members: left beside another copy's
// visible members it vouches for none of them. A listing taken over it is
// stale once they are put there, and an add over them begins a history of
// its own.
TEST_F(AddHistory, AStampOfTheEarlierFormNeverVouchesForTheMembersBesideIt)
{
    const QString dta = db(u"s2"_s);
    const QString folderPath = QFileInfo(dta).absolutePath();
    buildWithACopyOfItsOwn(dta);
    dbfiles::StampFile earlier = dbfiles::readStamp(dta).value();
    earlier.print.reset();
    ASSERT_TRUE(dbfiles::writeStampFile(folderPath + u"/N.stamp"_s, earlier).isOk());
    ASSERT_TRUE(bytesOf(folderPath + u"/N.stamp"_s).startsWith("QIVSTMP2"));
    const DatabaseIdentity listed = DatabaseIdentity::forListing(dta);
    ASSERT_TRUE(listed.isKnown());
    // A copy made where the stamp was hidden: its visible files are its members alone.
    ASSERT_TRUE(QFile::remove(dbfiles::stampPath(copy + u"/N.dta"_s)));
    ASSERT_TRUE(test::copyVisibleFiles(copy, folderPath));
    EXPECT_FALSE(listed.matches(DatabaseIdentity::of(dta).value()));
    EXPECT_EQ(OpenedDatabase(dta, listed).status().code(), Status::Code::Stale);
    add(dta, added);
    EXPECT_NE(dbfiles::readStamp(dta).value().now.install, earlier.now.install);
}

// A journal an earlier version of Qiv wrote names what its add was about to
// write over, never what it wrote, and the stamps of its time name no
// members: once the members changed otherwise than by its add (a backup's
// visible members put back under it, its own add committed, relinking a
// word the journal never kept) it cannot tell whose the change is. It is
// refused with its reason, never replayed over the backup, and a build
// mends the database; over members that show nothing of its add it is
// obeyed, and goes.
TEST_F(AddHistory, AJournalOfTheEarlierFormIsObeyedOnlyOverMembersThatShowItsAddAlone)
{
    const QString dta = db(u"j5"_s);
    const QString folderPath = QFileInfo(dta).absolutePath();
    const QString backup = home.path() + u"/backup"_s;
    ASSERT_EQ(bench({ u"build"_s, alpha, dta }).exitCode, 0);
    ASSERT_TRUE(test::ranWell(u"cp"_s, { u"-a"_s, folderPath, backup }));
    add(backup + u"/N.dta"_s, other);
    // An add of that version, cut as soon as it had counted its write.
    const auto leaveEarlierAdd = [&] {
        dbfiles::StampFile stamp = dbfiles::readStamp(dta).value();
        stamp.print.reset();
        const dbfiles::AddStates states = dbfiles::AddStates::drawn(stamp);
        dbfiles::MemberLengths lengths {};
        for (dbfiles::Member member : dbfiles::kJournalled)
            lengths[std::size_t(member)] = QFileInfo(folderPath + u"/N."_s + dbfiles::canonicalExtension(member)).size();
        putBytes(journalOf(dta), dbfiles::journalHeader(states, lengths));
        ASSERT_TRUE(dbfiles::writeStampFile(folderPath + u"/N.stamp"_s, stamp.advancedTo(states.during.id)).isOk());
    };

    leaveEarlierAdd();
    // A backup made where the stamp was hidden: its visible files are its members alone.
    ASSERT_TRUE(QFile::remove(dbfiles::stampPath(backup + u"/N.dta"_s)));
    ASSERT_TRUE(test::copyVisibleFiles(backup, folderPath));
    const QMap<QString, QByteArray> putBack = databaseBytes(dta);
    const BenchRun refused = bench({ u"lookup"_s, dta, u"compass"_s });
    EXPECT_EQ(refused.exitCode, 1) << refused.output.toStdString();
    EXPECT_TRUE(refused.errors.contains(u"an earlier version of Qiv"_s)) << refused.errors.toStdString();
    EXPECT_TRUE(databaseBytes(dta) == putBack);
    EXPECT_TRUE(QFileInfo::exists(journalOf(dta)));
    ASSERT_EQ(bench({ u"build"_s, alpha, dta }).exitCode, 0);
    expectSound(dta);

    const QMap<QString, QByteArray> rebuilt = [&] {
        QMap<QString, QByteArray> bytes = databaseBytes(dta);
        bytes.remove(u"N.stamp"_s);
        return bytes;
    }();
    leaveEarlierAdd();
    EXPECT_EQ(lookup(dta, u"harbour"_s), alphaHits());
    EXPECT_FALSE(QFileInfo::exists(journalOf(dta)));
    QMap<QString, QByteArray> now = databaseBytes(dta);
    now.remove(u"N.stamp"_s);
    EXPECT_TRUE(now == rebuilt);
}

// A half add an earlier version of Qiv left: its journal keeps the old bytes
// of the records the add wrote over, sealed before each write, and the stamp
// of its time, hidden, names no members. Where the members show that add alone (every
// record it kept holds its old bytes or the add's link to its own postings,
// nothing past the old ends names another document), it is taken back byte
// for byte, at every point the add could be cut.
TEST_F(AddHistory, AnEarlierVersionsHalfAddIsTakenBackWhereTheMembersShowItsAddAlone)
{
    const QString dta = db(u"j6"_s);
    const auto members = [&] {
        QMap<QString, QByteArray> bytes = databaseBytes(dta);
        bytes.remove(u"N.stamp"_s);
        return bytes;
    };
    int undone = 0;
    for (int k = 1; k < 40; ++k) {
        const QString kill = k == 1 ? u"exit:commit:1"_s : u"exit:write:%1"_s.arg(k);
        SCOPED_TRACE(kill.toStdString());
        ASSERT_EQ(bench({ u"build"_s, alpha, dta }).exitCode, 0);
        const QMap<QString, QByteArray> before = members();
        const BenchRun killed = bench({ u"add"_s, dta, added }, kill);
        if (killed.exitCode == 0)
            break;
        ASSERT_EQ(killed.exitCode, 9) << killed.errors.toStdString();
        if (!QFileInfo::exists(journalOf(dta)))
            continue;
        const Result<dbfiles::AddJournalContent> content = dbfiles::decodeAddJournal(bytesOf(journalOf(dta)));
        ASSERT_TRUE(content);
        leaveAsAnEarlierVersion(dta, content.value());

        const BenchRun read = bench({ u"lookup"_s, dta, u"harbour"_s });
        EXPECT_EQ(read.exitCode, 0) << read.errors.toStdString();
        EXPECT_EQ(read.output.trimmed(), alphaHits());
        EXPECT_TRUE(members() == before);
        EXPECT_EQ(dbfiles::readStamp(dta).value().now, content.value().states.before);
        EXPECT_FALSE(QFileInfo::exists(journalOf(dta)));
        EXPECT_FALSE(QFileInfo::exists(dbfiles::earlierStampPath(dta)));
        expectSound(dta);
        undone += read.exitCode == 0;
    }
    EXPECT_GT(undone, 5);
}

// A pipe put in a member's place would hold whoever opens it until something
// wrote to it. Readers and the judge of a dead add's journal open members
// without waiting and refuse what is not a file, saying so.
TEST_F(AddHistory, APipeInAMembersPlaceHoldsNoReader)
{
    const QString dta = db(u"fifo"_s);
    const QString dnf = QFileInfo(dta).dir().filePath(u"N.DNF"_s);
    for (const bool journalled : { false, true }) {
        SCOPED_TRACE(journalled ? "beside a dead add's journal" : "no journal");
        ASSERT_EQ(bench({ u"build"_s, alpha, dta }).exitCode, 0);
        if (journalled)
            ASSERT_EQ(bench({ u"add"_s, dta, added }, u"exit:commit:1"_s).exitCode, 9);
        ASSERT_TRUE(QFile::remove(dnf));
        ASSERT_EQ(::mkfifo(QFile::encodeName(dnf).constData(), 0644), 0);
        const BenchRun read
            = bench(journalled ? QStringList { u"lookup"_s, dta, u"harbour"_s } : QStringList { u"check"_s, dta });
        EXPECT_EQ(read.exitCode, 1) << read.output.toStdString();
        EXPECT_TRUE(read.errors.contains(u"not a file"_s) || read.output.contains(u"not a file"_s))
            << read.errors.toStdString() << read.output.toStdString();
        ASSERT_TRUE(QFile::remove(dnf));
        ASSERT_TRUE(QDir(QFileInfo(dta).absolutePath()).removeRecursively());
    }
}
