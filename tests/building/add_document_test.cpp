// Adding one document: its records, its postings placed by count in intact chains, review answers and topics.
#include "build_fixtures.h"

#include "building/submit_documents.h"
#include "database/add_document.h"
#include "database/add_journal.h"
#include "database/add_journal_check.h"
#include "database/add_journal_format.h"
#include "database/member_files.h"
#include "database/member_identity.h"
#include "database/app_state.h"
#include "database/database_check.h"
#include "database/database_info.h"
#include "database/database_stamp.h"
#include "database/document_info_record.h"
#include "database/document_text.h"
#include "database/path_record.h"
#include "database/posting_record.h"
#include "database/word_record.h"
#include "platform/fault_point.h"
#include "platform/text_file.h"
#include "shell/program_log.h"
#include "platform/vb.h"
#include "support/temp_home.h"
#include "support/test_database.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QScopedValueRollback>

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <utility>
#include <sys/wait.h>
#include <unistd.h>

using namespace qiv;
using namespace Qt::StringLiterals;
using dbfiles::Member;
using Chain = QList<QPair<qint64, double>>;

namespace {

// Every member's bytes, read through the one resolver (which mends a
// cut-short add first), or as they are: for a look in the middle of an add.
QMap<QString, QByteArray> memberBytes(const QString &db, bool asTheyAre = false)
{
    QMap<QString, QByteArray> bytes;
    for (Member member : dbfiles::kAllMembers) {
        QFile file(asTheyAre ? dbfiles::memberPathAsIs(db, member) : dbfiles::memberPath(db, member));
        if (file.open(QIODevice::ReadOnly))
            bytes[dbfiles::canonicalExtension(member)] = file.readAll();
    }
    return bytes;
}

void restoreMembers(const QString &db, const QMap<QString, QByteArray> &bytes)
{
    for (Member member : dbfiles::kAllMembers)
        if (const auto it = bytes.constFind(dbfiles::canonicalExtension(member)); it != bytes.constEnd())
            test::setMemberBytes(db, member, *it);
}

class AddDocument : public ::testing::Test {
protected:
    void SetUp() override
    {
        mainMdl::InitFixedTables(state);
        state.SkipAllInfo = true;
        state.BlackListWords = u" A"_s; // the filler between repeated words
        test::TestDatabase spec;
        spec.documents = {
            { .path = u"/d/a.txt"_s, .keywords = { { u"market"_s, 7 }, { u"court"_s, 2 } } },
            { .path = u"/d/b.txt"_s, .keywords = { { u"market"_s, 4 } } },
            { .path = u"/d/c.txt"_s, .keywords = { { u"market"_s, 2 }, { u"court"_s, 5 } } },
        };
        db = test::writeDatabase(home.path(), u"Law"_s, spec);
    }

    QString file(const QString &name, const QString &text) const
    {
        return home.writeFile(u"docs/"_s + name, text.toUtf8());
    }
    Status add(const QString &path, bool topics = true, DocumentReview *review = nullptr)
    {
        return mainMdl::AddDocumentToDatabase(db, path, topics, state, review);
    }
    void expectSound() const
    {
        const CheckReport report = checkDatabase(db);
        EXPECT_EQ(report.errors, 0) << formatCheckReport(report).join(u'\n').toStdString();
    }
    // How many writes an add of path makes; the database is left as it was.
    int writesOfAnAdd(const QString &path)
    {
        const QMap<QString, QByteArray> before = memberBytes(db);
        // The stamp too: the add's finished state names the members it left,
        // and beside the members put back a later add would draw a new one.
        QFile stamp(dbfiles::stampPath(db));
        const QByteArray stampBefore = stamp.open(QIODevice::ReadOnly) ? stamp.readAll() : QByteArray();
        stamp.close();
        int writes = 0;
        faults::setHook([&](const char *step) {
            writes += std::strcmp(step, "write") == 0;
            return true;
        });
        const Status added = add(path);
        faults::setHook({});
        EXPECT_TRUE(added.isOk()) << added.message().toStdString();
        restoreMembers(db, before);
        if (stamp.open(QIODevice::WriteOnly | QIODevice::Truncate))
            stamp.write(stampBefore);
        return writes;
    }
    DocumentInfoRecord info(qint64 n) const { return *DatabaseInfo::ReadDocumentInfo(db, double(n)); }

    test::TempHome home;
    AppState state;
    QString db;
};

QString repeated(const QString &word, int times)
{
    QString text;
    for (int i = 0; i < times; ++i)
        text += word + u" a "_s; // never two equal words in a row
    return text;
}

} // namespace

TEST_F(AddDocument, PostingsEnterTheirChainsByCount)
{
    // A new head, an end, and a keyword new to the index.
    ASSERT_TRUE(add(file(u"d.txt"_s, repeated(u"market"_s, 9) + repeated(u"science"_s, 2) + u"court"_s)).isOk());
    EXPECT_EQ(test::chainOf(db, u"market"_s), (Chain { { 4, 9 }, { 1, 7 }, { 2, 4 }, { 3, 2 } }));
    EXPECT_EQ(test::chainOf(db, u"court"_s), (Chain { { 3, 5 }, { 1, 2 }, { 4, 1 } }));
    EXPECT_EQ(test::chainOf(db, u"science"_s), (Chain { { 4, 2 } }));
    const QList<WordRecord> words = test::records<WordRecord>(db, Member::Wrd);
    ASSERT_EQ(words.size(), 3);
    EXPECT_EQ(words[2].WordNumber, 3);
    expectSound();

    // Between two postings, and equal to the last: after it.
    ASSERT_TRUE(add(file(u"e.txt"_s, repeated(u"court"_s, 3) + repeated(u"market"_s, 2))).isOk());
    EXPECT_EQ(test::chainOf(db, u"court"_s), (Chain { { 3, 5 }, { 5, 3 }, { 1, 2 }, { 4, 1 } }));
    EXPECT_EQ(test::chainOf(db, u"market"_s), (Chain { { 4, 9 }, { 1, 7 }, { 2, 4 }, { 3, 2 }, { 5, 2 } }));
    expectSound();

    // The same file again gets a number of its own.
    ASSERT_TRUE(add(file(u"e.txt"_s, repeated(u"court"_s, 3) + repeated(u"market"_s, 2))).isOk());
    const QList<PathRecord> paths = test::records<PathRecord>(db, Member::Pth);
    ASSERT_EQ(paths.size(), 6);
    EXPECT_EQ(paths[5].DocumentNumber, 6);
    EXPECT_EQ(vb::Trim(paths[5].Path), vb::Trim(paths[4].Path));
    EXPECT_EQ(test::chainOf(db, u"court"_s).size(), 5);
    expectSound();
    EXPECT_EQ(state.CreatePath, db);
}

TEST_F(AddDocument, KindsOutsideTheListsGetRecordsButNoPostings)
{
    const QList<PostingRecord> before = test::records<PostingRecord>(db, Member::Dta);
    ASSERT_TRUE(add(file(u"notes.pdf"_s, u"market market"_s)).isOk());
    ASSERT_TRUE(add(file(u"NOTES.TXT"_s, u"market market"_s)).isOk());
    EXPECT_EQ(test::records<PostingRecord>(db, Member::Dta), before);
    EXPECT_EQ(test::records<PathRecord>(db, Member::Pth).size(), 5);
    EXPECT_EQ(info(5).DocumentNumber, 5);
    EXPECT_EQ(vb::Trim(info(5).Keywords), u""_s);

    // A picture is indexed under the words of its names, each once.
    ASSERT_TRUE(add(home.writeFile(u"docs/court_ruling.jpg"_s, "\xff\xd8")).isOk());
    EXPECT_EQ(test::chainOf(db, u"court"_s).last(), (QPair<qint64, double>(6, 1)));
    EXPECT_EQ(test::chainOf(db, u"ruling"_s), (Chain { { 6, 1 } }));
    expectSound();
}

TEST_F(AddDocument, ReviewAnswersWriteRecordD)
{
    state.SkipAllInfo = false;
    test::ScriptedReview review;
    ReviewAnswer ok;
    ok.choice = ReviewAnswer::Choice::Ok;
    ok.categoryId = 2;
    ok.documentDate = 39000;
    ReviewAnswer skipAll;
    skipAll.choice = ReviewAnswer::Choice::SkipAll;
    review.answers = { ok, skipAll };
    ASSERT_TRUE(add(file(u"d.txt"_s, repeated(u"court"_s, 2)), true, &review).isOk());
    ASSERT_TRUE(add(file(u"e.txt"_s, u"market"_s), true, &review).isOk());
    ASSERT_TRUE(add(file(u"f.txt"_s, u"science"_s), true, &review).isOk());
    ASSERT_EQ(review.requests.size(), 2);
    EXPECT_EQ(review.requests[0].documentNumber, 4);
    EXPECT_EQ(review.requests[0].caption, u"Document Info: "_s + home.path() + u"/docs/d.txt"_s);
    EXPECT_EQ(info(4).CategoryId, 2);
    EXPECT_EQ(info(4).DocumentDate, 39000);
    EXPECT_EQ(info(5).DocumentNumber, 5); // Skip All's own document has its record
    EXPECT_EQ(vb::Trim(info(5).Keywords), u"market|"_s);
    EXPECT_EQ(vb::Trim(info(6).Keywords), u"science|"_s);
    EXPECT_TRUE(state.SkipAllInfo);
}

TEST_F(AddDocument, TopicsNeedSevenKeywordsAndMarkOnlyCapitalOrHebrewRoots)
{
    const QString seven = repeated(u"alpha."_s, 7) + repeated(u"bravo."_s, 6) + repeated(u"charlie."_s, 5)
        + repeated(u"delta."_s, 4) + repeated(u"echo."_s, 3) + repeated(u"foxtrot."_s, 2) + u"golf. "_s;
    ASSERT_TRUE(add(file(u"seven.txt"_s, seven)).isOk());
    ASSERT_TRUE(add(file(u"seven2.txt"_s, seven), false).isOk());
    ASSERT_TRUE(add(file(u"six.txt"_s, seven.left(seven.indexOf(u"golf"_s)))).isOk());
    const QString topics = vb::Trim(info(4).Topics);
    EXPECT_EQ(topics.count(u'|'), 7) << topics.toStdString();
    EXPECT_FALSE(topics.contains(u'<')) << topics.toStdString();
    EXPECT_TRUE(topics.startsWith(u"alpha|"_s)) << topics.toStdString();
    EXPECT_EQ(info(5).Topics, QString(500, QChar(0)));
    EXPECT_EQ(info(6).Topics, QString(500, QChar(0)));

    const QString hebrew = repeated(u"שווקים."_s, 7) + repeated(u"מחירים."_s, 6) + repeated(u"חוזים."_s, 5)
        + repeated(u"משפטים."_s, 4) + repeated(u"מדינות."_s, 3) + repeated(u"בנקים."_s, 2) + u"כלכלה. "_s;
    ASSERT_TRUE(add(file(u"hebrew.txt"_s, hebrew)).isOk());
    const QString marked = vb::Trim(info(7).Topics);
    // Members under a root are marked by their depth too.
    EXPECT_EQ(marked, u"<שווקים>|<מחירים>|<חוזים>|<משפטים>|<מדינות>|<<בנקים>>|<<כלכלה>>|"_s);
    expectSound();
}

TEST_F(AddDocument, NoDatabaseIsAnError)
{
    EXPECT_FALSE(mainMdl::AddDocumentToDatabase(
        home.path() + u"/nowhere/X.dta"_s, file(u"a.txt"_s, u"x"_s), true, state, nullptr)
                     .isOk());
    EXPECT_FALSE(mainMdl::AddDocumentToDatabase(u""_s, file(u"a.txt"_s, u"x"_s), true, state, nullptr).isOk());
}

namespace {

struct HookReset {
    ~HookReset() { faults::setHook({}); }
};

} // namespace

// A step that fails anywhere in an add (a write, a sync, a deletion, a status
// call) fails the add, which leaves the database as it was and says why; or
// it is a step the add can do without (a look that is taken again, the
// folder's sync once the journal is gone), and the add is whole.
TEST_F(AddDocument, AFailedStepFailsTheAddWithTheDatabaseAsItWasOrLeavesItWhole)
{
    const HookReset reset;
    const QString path = file(u"d.txt"_s, repeated(u"market"_s, 9) + repeated(u"science"_s, 2) + u"court"_s);
    const QMap<QString, QByteArray> before = memberBytes(db);
    const Chain added { { 4, 9 }, { 1, 7 }, { 2, 4 }, { 3, 2 } };
    bool reachedEnd = false;
    int failedAdds = 0;
    for (int failing = 1; !reachedEnd && failing < 200; ++failing) {
        SCOPED_TRACE(failing);
        int step = 0;
        faults::setHook([&](const char *) { return ++step != failing; });
        const Status outcome = add(path);
        faults::setHook({});
        reachedEnd = step < failing;
        if (outcome.isOk()) {
            EXPECT_EQ(test::chainOf(db, u"market"_s), added);
            expectSound();
            restoreMembers(db, before);
            continue;
        }
        ++failedAdds;
        EXPECT_EQ(outcome.code(), Status::Code::IoError);
        EXPECT_TRUE(outcome.message().contains(u"Input/output error"_s)) << outcome.message().toStdString();
        EXPECT_EQ(memberBytes(db), before);
        expectSound();
    }
    EXPECT_TRUE(reachedEnd);
    EXPECT_GT(failedAdds, 40);
    ASSERT_TRUE(add(path).isOk());
    EXPECT_EQ(test::chainOf(db, u"market"_s), added);
}

// A read that fails anywhere in an add fails the add with the reason and
// leaves the database as it was: a record the add could not read is never
// taken for "no such keyword" or "the end of the chain".
TEST_F(AddDocument, AFailedReadFailsTheAddAndLeavesTheDatabaseAsItWas)
{
    const HookReset reset;
    const QString path = file(u"d.txt"_s, repeated(u"market"_s, 9) + repeated(u"science"_s, 2) + u"court"_s);
    const QMap<QString, QByteArray> before = memberBytes(db);
    int failed = 0;
    for (int failing = 1; failing < 200; ++failing) {
        SCOPED_TRACE(failing);
        int reads = 0;
        faults::setHook([&](const char *step) { return std::strcmp(step, "pread") != 0 || ++reads != failing; });
        const Status added = add(path);
        faults::setHook({});
        if (reads < failing) {
            EXPECT_TRUE(added.isOk()) << added.message().toStdString();
            break;
        }
        ++failed;
        EXPECT_EQ(added.code(), Status::Code::IoError);
        EXPECT_TRUE(added.message().contains(u"Input/output error"_s)) << added.message().toStdString();
        EXPECT_EQ(memberBytes(db), before);
        expectSound();
    }
    EXPECT_GT(failed, 2);
    EXPECT_EQ(test::chainOf(db, u"market"_s), (Chain { { 4, 9 }, { 1, 7 }, { 2, 4 }, { 3, 2 } }));
}

// A kill at any write of an add: after the next open the database is the one
// before the add or the one after it, and the checker finds nothing wrong.
TEST_F(AddDocument, AKillAtAnyWriteLeavesASoundDatabaseAfterTheNextOpen)
{
    const QString path = file(u"d.txt"_s, repeated(u"market"_s, 9) + repeated(u"science"_s, 2) + u"court"_s);
    const QMap<QString, QByteArray> before = memberBytes(db);
    const qint64 notesBefore = checkDatabase(db).notes; // the fixture has no category tree
    bool reachedEnd = false;
    for (int killedAt = 1; !reachedEnd && killedAt < 150; ++killedAt) {
        SCOPED_TRACE(killedAt);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            int step = 0;
            faults::setHook([&](const char *) {
                if (++step == killedAt)
                    ::_exit(9);
                return true;
            });
            ::_exit(add(path).isOk() ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_NE(WEXITSTATUS(status), 1);
        reachedEnd = WEXITSTATUS(status) == 0;
        // The next open is the checker's own.
        QProcess check;
        check.start(QStringLiteral(QIV_BENCH_PROGRAM), { u"check"_s, db });
        ASSERT_TRUE(check.waitForFinished(60000));
        EXPECT_EQ(check.exitCode(), 0) << check.readAllStandardOutput().toStdString();
        const QMap<QString, QByteArray> after = memberBytes(db);
        const CheckReport report = checkDatabase(db);
        EXPECT_EQ(report.errors + report.notes, notesBefore) << formatCheckReport(report).join(u'\n').toStdString();
        // Killed once its journal was gone, the add is done.
        if (reachedEnd || report.documents == 4) {
            EXPECT_EQ(report.documents, 4);
            EXPECT_EQ(test::chainOf(db, u"market"_s), (Chain { { 4, 9 }, { 1, 7 }, { 2, 4 }, { 3, 2 } }));
            if (!reachedEnd)
                restoreMembers(db, before);
        } else {
            EXPECT_TRUE(after == before);
        }
    }
    EXPECT_TRUE(reachedEnd);
}

// A status call that fails anywhere in an add whose last write then fails:
// the undo puts the database back as it was, and never cuts a member to a
// length it did not have (a member that could not be looked at when the add
// began would be journalled as empty). The next open settles what the undo
// itself could not.
TEST_F(AddDocument, AFailedStatusCallNeverLetsTheUndoCutAMember)
{
    const HookReset reset;
    const QString path = file(u"d.txt"_s, repeated(u"market"_s, 9) + repeated(u"science"_s, 2) + u"court"_s);
    const QMap<QString, QByteArray> before = memberBytes(db);
    const int writes = writesOfAnAdd(path);

    int failing = 1;
    for (bool reachedEnd = false; !reachedEnd; ++failing) {
        SCOPED_TRACE(failing);
        int looks = 0;
        int written = 0;
        faults::setHook([&](const char *step) {
            if (std::strcmp(step, "stat") == 0)
                return ++looks != failing;
            return std::strcmp(step, "write") != 0 || ++written != writes;
        });
        const Status outcome = add(path);
        faults::setHook({});
        reachedEnd = looks < failing;
        EXPECT_FALSE(outcome.isOk());
        ASSERT_TRUE(dbfiles::settleDatabase(db).isOk());
        EXPECT_TRUE(memberBytes(db) == before);
        expectSound();
    }
    EXPECT_GT(failing, 20);
}

// A power loss keeps of each file only what was written to the disk. At any
// moment of an add the journal's bytes up to its last sync are on the disk,
// and what follows may be cut or torn anywhere; the members may hold every
// write so far. The next open then takes the add back whole: each record the
// add wrote over was kept in the journal, and that record made durable,
// before the member was written. Once the stamp holds the add's finished
// state (written after every member is on the disk) the add is done, and
// the journal left beside it is only deleted.
TEST_F(AddDocument, APowerLossAtAnyMomentOfAnAddIsTakenBackWhole)
{
    const HookReset reset;
    const QString path = file(u"d.txt"_s, repeated(u"market"_s, 9) + repeated(u"science"_s, 2) + u"court"_s);
    const QMap<QString, QByteArray> before = memberBytes(db);
    const QString journal = dbfiles::addJournalPath(db);
    struct Moment {
        QMap<QString, QByteArray> members;
        QByteArray journal;
        qsizetype durable = 0;
        QByteArray stamp;
    };
    const QString stamp = dbfiles::stampPath(db);
    const auto stampBytes = [&] {
        QFile file(stamp);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    QList<Moment> moments;
    qsizetype durable = 0;
    qsizetype syncing = -1; // the journal's length when a sync began: durable once it returned
    bool journalGone = false;
    bool looking = false; // the hook's own status calls pass through it
    faults::setHook([&](const char *step) {
        if (looking)
            return true;
        const QScopedValueRollback<bool> inHook(looking, true);
        if (syncing >= 0)
            durable = std::exchange(syncing, -1);
        QFile file(journal);
        const bool there = file.open(QIODevice::ReadOnly);
        // The journal is made whole on the disk under a temporary name and
        // then given its own: once it is there, so is its header.
        if (there && durable == 0)
            durable = file.size();
        journalGone = journalGone || (there == false && !moments.isEmpty() && !moments.back().journal.isEmpty());
        if (!journalGone)
            moments.append({ memberBytes(db, true), there ? file.readAll() : QByteArray(), durable, stampBytes() });
        if (std::strcmp(step, "sync") == 0 && there)
            syncing = file.size();
        return true;
    });
    ASSERT_TRUE(add(path).isOk());
    faults::setHook({});
    const QMap<QString, QByteArray> after = memberBytes(db);
    const QByteArray finished = stampBytes();
    ASSERT_GT(moments.size(), 10);

    int cuts = 0;
    for (qsizetype m = 0; m < moments.size(); ++m) {
        const Moment &moment = moments[m];
        if (moment.journal.isEmpty()) {
            // Before the journal is there nothing is written; after it is gone the add is done.
            EXPECT_TRUE(moment.members == before) << m;
            continue;
        }
        for (qsizetype cut = moment.durable; cut <= moment.journal.size(); cut += cut + 7 < moment.journal.size() ? 7 : 1) {
            for (const bool torn : { false, true }) {
                SCOPED_TRACE(QStringLiteral("moment %1, the journal cut at %2 of %3%4")
                                 .arg(m)
                                 .arg(cut)
                                 .arg(moment.journal.size())
                                 .arg(torn ? QStringLiteral(", zeros after") : QString())
                                 .toStdString());
                restoreMembers(db, moment.members);
                home.writeFile(QFileInfo(stamp).absoluteFilePath().mid(home.path().size() + 1), moment.stamp);
                QByteArray left = moment.journal.first(cut);
                if (torn)
                    left.resize(moment.journal.size(), '\0');
                home.writeFile(QFileInfo(journal).absoluteFilePath().mid(home.path().size() + 1), left);
                const Status settled = dbfiles::settleDatabase(db);
                ASSERT_TRUE(settled.isOk()) << settled.message().toStdString();
                ASSERT_TRUE(memberBytes(db) == (moment.stamp == finished ? after : before));
                ++cuts;
            }
        }
    }
    EXPECT_GT(cuts, 50);
    restoreMembers(db, after);
    expectSound();
}

namespace {

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void putBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write a test file");
}

} // namespace

// An add's journal is on the disk whole, in one step, before any member is
// written: a journal left after its member writes that is not whole is
// damage. Every bit flip and every cut of a real one is refused as damaged,
// the members left as the add wrote them: never replayed in part.
TEST_F(AddDocument, AJournalFlippedOrCutIsRefusedNeverReplayedInPart)
{
    const HookReset reset;
    const QString path = file(u"d.txt"_s, repeated(u"market"_s, 9) + repeated(u"science"_s, 2) + u"court"_s);
    const QMap<QString, QByteArray> before = memberBytes(db);
    const QString journal = dbfiles::addJournalPath(db);
    const QString stamp = dbfiles::stampPath(db);
    const QByteArray stampBefore = bytesOf(stamp);
    QByteArray left;
    QMap<QString, QByteArray> written;
    QByteArray stampWritten;
    // Caught as the add deletes its journal: every member written; failing
    // that deletion makes the add take itself back. The stamp is the one
    // the add counted while it wrote, before its last write (the finished
    // add's state) replaced it.
    QByteArray stampBeforeLastWrite;
    faults::setHook([&](const char *step) {
        if (std::strcmp(step, "write") == 0 && left.isEmpty())
            stampBeforeLastWrite = bytesOf(stamp);
        if (std::strcmp(step, "delete") != 0 || !left.isEmpty())
            return true;
        left = bytesOf(journal);
        written = memberBytes(db, true);
        stampWritten = stampBeforeLastWrite;
        return false;
    });
    ASSERT_FALSE(add(path).isOk());
    faults::setHook({});
    ASSERT_TRUE(memberBytes(db) == before);
    ASSERT_GT(left.size(), 200) << "the header and the records it writes";

    int replayed = 0;
    int refused = 0;
    const auto attempt = [&](const QByteArray &damaged, const QString &what) {
        SCOPED_TRACE(what.toStdString());
        QFile::remove(journal);
        restoreMembers(db, written);
        putBytes(stamp, stampWritten);
        putBytes(journal, damaged);
        const Status settled = dbfiles::settleDatabase(db);
        if (settled.isOk()) {
            ++replayed;
            EXPECT_TRUE(memberBytes(db, true) == before);
            EXPECT_EQ(bytesOf(stamp), stampBefore);
            EXPECT_FALSE(QFileInfo::exists(journal));
        } else {
            ++refused;
            EXPECT_EQ(settled.code(), Status::Code::IoError) << settled.message().toStdString();
            EXPECT_TRUE(settled.message().contains(u"is damaged"_s)) << settled.message().toStdString();
            EXPECT_TRUE(memberBytes(db, true) == written);
        }
    };
    for (qsizetype at = 0; at < left.size(); ++at) {
        QByteArray flipped = left;
        flipped[at] = char(flipped[at] ^ (1 << (at % 8)));
        attempt(flipped, u"bit %1 of byte %2 flipped"_s.arg(at % 8).arg(at));
    }
    for (qsizetype cut = 0; cut < left.size(); ++cut)
        attempt(left.first(cut), u"cut at %1 of %2"_s.arg(cut).arg(left.size()));
    QFile::remove(journal);
    restoreMembers(db, before);
    EXPECT_EQ(refused, 2 * left.size());
    EXPECT_EQ(replayed, 0);
}

// A journal made by hand whose checksum holds, but whose records would
// mislead the undo, is refused before anything is read or written by it: a
// record so far past the lengths it gives that its end overflows, a record
// written over whose old bytes change more than where its chain leads (the
// undo would write them back), and one that leaves out the record written
// over (the undo would keep a chain that leads past the end).
TEST_F(AddDocument, AJournalWhoseRecordsWouldMisleadTheUndoIsRefused)
{
    const HookReset reset;
    const QString journal = dbfiles::addJournalPath(db);
    QByteArray left;
    faults::setHook([&](const char *step) {
        if (std::strcmp(step, "delete") != 0 || !left.isEmpty())
            return true;
        left = bytesOf(journal);
        return false;
    });
    ASSERT_FALSE(add(file(u"d.txt"_s, repeated(u"market"_s, 9) + repeated(u"science"_s, 2) + u"court"_s)).isOk());
    faults::setHook({});
    const dbfiles::AddJournalContent real = dbfiles::decodeAddJournal(left).value();
    const auto index = [&](bool writtenOver) {
        for (qsizetype i = 0; i < real.records.size(); ++i)
            if (real.records[i].member == Member::Dta && real.records[i].old.isEmpty() != writtenOver)
                return i;
        return qsizetype(-1);
    };
    ASSERT_GE(index(true), 0) << "the add writes over a posting";
    ASSERT_GE(index(false), 0) << "the add appends a posting";
    const struct {
        const char *name;
        std::function<void(dbfiles::AddJournalContent &)> craft;
        QString said;
    } cases[] = {
        { "a record near the largest offset",
            [&](dbfiles::AddJournalContent &c) {
                c.records[index(false)].offset = std::numeric_limits<qint64>::max() / 34 * 34;
            },
            u"is not one of its records"_s },
        { "old bytes of another word",
            [&](dbfiles::AddJournalContent &c) {
                QByteArray &old = c.records[index(true)].old;
                PostingRecord posting;
                ASSERT_TRUE(posting.decodeFrom(old));
                posting.WordNumber += 1;
                old = posting.encode();
            },
            u"changes more than where its chain leads"_s },
        { "the posting written over left out",
            [&](dbfiles::AddJournalContent &c) { c.records.removeAt(index(true)); }, u"no record it writes leads to"_s },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        dbfiles::AddJournalContent crafted = real;
        c.craft(crafted);
        const Result<dbfiles::AddJournalContent> decoded = dbfiles::decodeAddJournal(dbfiles::encodeAddJournal(crafted));
        ASSERT_FALSE(decoded.isOk());
        EXPECT_EQ(decoded.status().code(), Status::Code::Corruption);
        EXPECT_TRUE(decoded.status().message().contains(c.said)) << decoded.status().message().toStdString();
    }
}

// A journal names this database and its checksums hold, but its lengths are
// shorter than the members were before any add: the undo would cut off
// words and postings that were there. The records it would cut must be the
// add's own (postings of its document, words whose chains start there), so
// it is refused and nothing is cut.
TEST_F(AddDocument, AJournalThatWouldCutOffRecordsNoAddWroteIsRefused)
{
    ASSERT_TRUE(add(file(u"d.txt"_s, repeated(u"market"_s, 9) + repeated(u"science"_s, 2) + u"court"_s)).isOk());
    dbfiles::JournalledDatabase shorter { dbfiles::readStamp(db).value().now, {} };
    const std::pair<Member, qint64> cut[]
        = { { Member::Dta, 6 * 34 }, { Member::Wrd, 2 * 36 }, { Member::Pth, 264 }, { Member::Dnf, 1286 } };
    for (const auto &[member, bytes] : cut)
        shorter.lengths[std::size_t(member)] = test::memberBytes(db, member).size() - bytes;
    const QMap<QString, QByteArray> before = memberBytes(db);
    home.writeFile(u"Law/.Law.add"_s, dbfiles::journalHeader(dbfiles::AddStates::drawn(dbfiles::readStamp(db).value()), shorter.lengths));
    const Status refused = dbfiles::settleDatabase(db);
    EXPECT_FALSE(refused.isOk());
    EXPECT_TRUE(refused.message().contains(u"which the add did not write"_s)) << refused.message().toStdString();
    EXPECT_TRUE(memberBytes(db, true) == before);
    ASSERT_TRUE(QFile::remove(dbfiles::addJournalPath(db)));
    expectSound();
}

// Members spelled in other letter cases are found by a listing of the
// folder; when that listing fails, what a dead add left is not settled and
// is not called damaged: the reason is said, and the next try settles it.
TEST_F(AddDocument, AJournalBesideMembersTheFolderCannotListIsLeftWithTheReason)
{
    const HookReset reset;
    for (Member member : dbfiles::kJournalled) {
        const QString path = dbfiles::memberPath(db, member);
        const QString extension = dbfiles::canonicalExtension(member);
        const QString otherCase = extension == extension.toLower() ? extension.toUpper() : extension.toLower();
        ASSERT_TRUE(QFile::rename(path, path.chopped(3) + otherCase));
    }
    dbfiles::JournalledDatabase now { dbfiles::readStamp(db).value().now, {} };
    for (Member member : dbfiles::kJournalled)
        now.lengths[std::size_t(member)] = test::memberBytes(db, member).size();
    const QMap<QString, QByteArray> before = memberBytes(db, true);
    home.writeFile(u"Law/.Law.add"_s, dbfiles::journalHeader(dbfiles::AddStates::drawn(dbfiles::readStamp(db).value()), now.lengths));

    faults::setHook([](const char *step) { return std::strcmp(step, "list") != 0; });
    const Status refused = dbfiles::settleDatabase(db);
    faults::setHook({});
    EXPECT_EQ(refused.code(), Status::Code::IoError) << refused.message().toStdString();
    EXPECT_FALSE(refused.message().contains(u"damaged"_s)) << refused.message().toStdString();
    EXPECT_TRUE(QFileInfo::exists(dbfiles::addJournalPath(db)));
    EXPECT_TRUE(dbfiles::settleDatabase(db).isOk());
    EXPECT_FALSE(QFileInfo::exists(dbfiles::addJournalPath(db)));
    EXPECT_TRUE(memberBytes(db, true) == before);
}

// An add writes its first record of each member where the last whole one
// ends, over a partial record left at the end (a damaged disk, an older
// program): an add that fails at any write puts those bytes back too, and a
// refused add leaves every byte as it was.
TEST_F(AddDocument, AnAddThatFailsOverPartialRecordsPutsTheirBytesBack)
{
    const HookReset reset;
    const QList<QPair<Member, QByteArray>> tails
        = { { Member::Pth, "XYZ" }, { Member::Dnf, "partial info" }, { Member::Wrd, "wo" }, { Member::Dta, "p" } };
    for (const auto &[member, tail] : tails)
        test::setMemberBytes(db, member, test::memberBytes(db, member) + tail);
    const QMap<QString, QByteArray> before = memberBytes(db);
    const QString path = file(u"d.txt"_s, repeated(u"market"_s, 9) + repeated(u"science"_s, 2) + u"court"_s);
    int failures = 0;
    for (int failing = 1;; ++failing) {
        SCOPED_TRACE(failing);
        int written = 0;
        faults::setHook([&](const char *step) { return std::strcmp(step, "write") != 0 || ++written != failing; });
        const Status added = add(path);
        faults::setHook({});
        if (added.isOk())
            break;
        ++failures;
        ASSERT_TRUE(dbfiles::settleDatabase(db).isOk());
        EXPECT_TRUE(memberBytes(db) == before);
    }
    EXPECT_GT(failures, 5);
}

// An add writes its document's information record at the document's number,
// filling a gap before it with zeros: an undo may cut off that gap and no
// more. A journal that would cut off records that were there before (its
// information file's length 0 over a database with records) is refused, and
// the records stay; an add over an empty information file is undone whole.
TEST_F(AddDocument, AnUndoCutsOffOnlyTheInformationTheAddWrote)
{
    const HookReset reset;
    const QMap<QString, QByteArray> before = memberBytes(db);
    dbfiles::JournalledDatabase members { dbfiles::readStamp(db).value().now, {} };
    for (Member member : dbfiles::kJournalled)
        members.lengths[std::size_t(member)] = dbfiles::lookAt(dbfiles::memberPathAsIs(db, member)).value().size;
    members.lengths[std::size_t(Member::Dnf)] = 0;
    home.writeFile(u"Law/.Law.add"_s, dbfiles::journalHeader(dbfiles::AddStates::drawn(dbfiles::readStamp(db).value()), members.lengths));
    const Status refused = dbfiles::settleDatabase(db);
    EXPECT_FALSE(refused.isOk());
    EXPECT_TRUE(refused.message().contains(u"would cut off information records"_s)) << refused.message().toStdString();
    EXPECT_TRUE(memberBytes(db) == before);
    ASSERT_TRUE(QFile::remove(dbfiles::addJournalPath(db)));

    test::setMemberBytes(db, Member::Dnf, {});
    const QMap<QString, QByteArray> withoutInformation = memberBytes(db);
    const QString path = file(u"d.txt"_s, repeated(u"market"_s, 9) + u"court"_s);
    const int writes = writesOfAnAdd(path);
    int written = 0;
    faults::setHook([&](const char *step) { return std::strcmp(step, "write") != 0 || ++written != writes; });
    EXPECT_FALSE(add(path).isOk());
    faults::setHook({});
    EXPECT_TRUE(memberBytes(db) == withoutInformation);
    EXPECT_FALSE(QFileInfo::exists(dbfiles::addJournalPath(db)));
}

// A member that is a link to another file is refused before anything is
// written, whichever member it is: the add writes, and its undo puts back,
// only files where they are. The file the link names is not touched.
TEST_F(AddDocument, AMemberThatIsALinkIsRefusedAndNothingChanges)
{
    const QString path = file(u"d.txt"_s, repeated(u"market"_s, 9) + u"court"_s);
    for (Member member : { Member::Dta, Member::Wrd, Member::Pth, Member::Dnf }) {
        const QString at = dbfiles::memberPath(db, member);
        SCOPED_TRACE(at.toStdString());
        const QString elsewhere = home.path() + u"/elsewhere."_s + dbfiles::canonicalExtension(member);
        ASSERT_TRUE(QFile::rename(at, elsewhere));
        ASSERT_TRUE(QFile::link(elsewhere, at));
        QFile target(elsewhere);
        ASSERT_TRUE(target.open(QIODevice::ReadOnly));
        const QByteArray targetBefore = target.readAll();
        target.close();
        const QMap<QString, QByteArray> before = memberBytes(db);

        const Status added = add(path);
        EXPECT_FALSE(added.isOk());
        EXPECT_TRUE(added.message().contains(u"is a link"_s) && added.message().contains(at))
            << added.message().toStdString();
        EXPECT_EQ(memberBytes(db), before);
        ASSERT_TRUE(target.open(QIODevice::ReadOnly));
        EXPECT_EQ(target.readAll(), targetBefore);
        target.close();
        EXPECT_FALSE(QFileInfo::exists(dbfiles::addJournalPath(db)));
        expectSound();

        ASSERT_TRUE(QFile::remove(at));
        ASSERT_TRUE(QFile::rename(elsewhere, at));
    }
}

// A path the field cannot hold or a file that cannot be read is refused with a reason; nothing is written.
TEST_F(AddDocument, AnUnstorablePathOrUnreadableFileIsRefused)
{
    const QMap<QString, QByteArray> before = memberBytes(db);
    const QString longPath = file(QString(120, u'd') + u'/' + QString(140, u'f') + u".txt"_s, u"market"_s);
    const Status tooLong = add(longPath);
    EXPECT_EQ(tooLong.code(), Status::Code::InvalidArgument);
    EXPECT_TRUE(tooLong.message().contains(u"longer than the 256 bytes"_s)) << tooLong.message().toStdString();
    const Status missing = add(home.path() + u"/docs/gone.txt"_s);
    EXPECT_EQ(missing.code(), Status::Code::IoError);
    EXPECT_TRUE(missing.message().contains(u"gone.txt"_s));
    EXPECT_EQ(memberBytes(db), before);
}

// A document past the size cap is added from its beginning and named as cut, in the job and the log.
TEST_F(AddDocument, ADocumentPastTheSizeCapIsNamedAsCut)
{
    const QString big = file(u"big.txt"_s, repeated(u"market"_s, 3));
    ASSERT_TRUE(QFile::resize(big, mainMdl::DocumentByteCap + 1));
    SubmitDocuments job(state, db, { file(u"small.txt"_s, repeated(u"court"_s, 2)), big }, nullptr);
    while (job.step()) {
    }
    EXPECT_TRUE(job.failures().isEmpty());
    ASSERT_EQ(job.cut().size(), 1);
    EXPECT_TRUE(job.cut()[0].startsWith(big + u": only its first"_s)) << job.cut()[0].toStdString();
    const auto logged = textfile::readSystemLines(programlog::logPath());
    ASSERT_TRUE(logged.has_value());
    EXPECT_EQ(logged->filter(u"Document cut: "_s + big).size(), 1);
    expectSound();
}

// From the third document's add on, the documents cannot be read, the
// database's lock cannot be taken, or its member files cannot be opened (a
// disk pulled part-way). A document that cannot be read is named and the
// submit goes on; a database that cannot be reached stops it at once, with
// its reason kept once and the documents it left out named. What went in
// before stays, whole.
TEST_F(AddDocument, ASubmitGoesOnPastADocumentButStopsAtADatabaseOutOfReach)
{
    const HookReset reset;
    QStringList documents;
    for (int i = 1; i <= 5; ++i)
        documents.append(file(u"new%1.txt"_s.arg(i), repeated(u"harbour"_s, i + 1)));
    const struct {
        const char *step;
        qsizetype failures;
        QStringList notReached;
        QString reason;
    } cases[] = {
        { "read", 3, {}, {} },
        { "lock", 0, documents.mid(2), u"Cannot lock "_s },
        { "open", 0, documents.mid(2), {} },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.step);
        test::TestDatabase spec;
        spec.documents = { { .path = u"/d/a.txt"_s, .keywords = { { u"market"_s, 7 } } } };
        const QString caseDb = test::writeDatabase(home.path(), QString::fromLatin1(c.step), spec);
        SubmitDocuments job(state, caseDb, documents, nullptr);
        bool pulled = false;
        faults::setHook([&](const char *step) { return !pulled || std::strcmp(step, c.step) != 0; });
        while (job.hasNext()) {
            pulled = pulled || job.done() == 2;
            ASSERT_TRUE(job.step());
        }
        faults::setHook({});

        EXPECT_EQ(job.appended(), 2);
        EXPECT_EQ(job.failures().size(), c.failures);
        EXPECT_EQ(job.notReached(), c.notReached);
        EXPECT_EQ(job.done(), c.notReached.isEmpty() ? 5 : 3) << "no add is tried past the database's failure";
        EXPECT_EQ(job.stoppedBy().isOk(), c.notReached.isEmpty()) << job.stoppedBy().message().toStdString();
        EXPECT_TRUE(job.stoppedBy().message().startsWith(c.reason)) << job.stoppedBy().message().toStdString();
        const CheckReport report = checkDatabase(caseDb);
        EXPECT_EQ(report.errors, 0) << formatCheckReport(report).join(u'\n').toStdString();
        EXPECT_EQ(report.documents, 3) << "what went in stays";
    }
}

// An add follows the builds' rule: a document a build leaves out is refused
// with the same reason, and so is one whose read fails after it opened;
// nothing is written, and the add never reports success.
TEST_F(AddDocument, EveryDocumentABuildLeavesOutIsRefused)
{
    const HookReset reset;
    const QMap<QString, QByteArray> before = memberBytes(db);
    QDir().mkpath(home.path() + u"/docs"_s);
    for (const test::OddEntry &entry : test::makeOddEntries(home.path() + u"/docs"_s)) {
        const Status added = add(entry.path);
        EXPECT_FALSE(added.isOk()) << entry.path.toStdString();
        EXPECT_EQ(added.message(), u"Cannot add "_s + entry.path + u": "_s + entry.why);
    }
    const QString readable = file(u"readable.txt"_s, repeated(u"market"_s, 3));
    faults::setHook([](const char *step) { return std::strcmp(step, "read") != 0; });
    const Status unread = add(readable);
    faults::setHook({});
    EXPECT_EQ(unread.code(), Status::Code::IoError);
    EXPECT_EQ(unread.message(), u"Cannot add "_s + readable + u": it cannot be read: Input/output error"_s);
    EXPECT_EQ(memberBytes(db), before);
    expectSound();
}
