// A record read or a member open that fails, at each read of a lookup, a search, a family, the check, the related
// keywords, the deep scan, and the lists and counts of a member: the answer is an error, never a shorter one.
#include "connections/document_connections.h"
#include "database/boolean_search.h"
#include "database/database_check.h"
#include "database/database_info.h"
#include "database/deep_search.h"
#include "database/record_counters.h"
#include "database/record_readers.h"
#include "database/related_keywords.h"
#include "database/word_family.h"
#include "database/word_lookup.h"
#include "maintenance/categories_sources.h"
#include "maintenance/keyword_edit.h"
#include "maintenance/path_edit.h"
#include "summaries/known_keywords.h"
#include "support/failing_step.h"
#include "support/temp_home.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

#include <QDir>

#include <cstring>
#include <functional>

using namespace qiv;
using namespace Qt::StringLiterals;
using test::FailingStep;

namespace {

// What an operation gave: its answer, or why it has none.
struct Outcome {
    // Runs each read-only database operation against a small four-document database while a
    // support guard fails one system call, a record read or a file open. The fault is placed at
    // each position the unfaulted run reached, and the result must be an IoError naming the
    // database with an empty answer. Operations are lambdas returning an Outcome, so a second
    // table covers whole-member lists and counts the same way and also fails status calls.
    // countedRun first counts how often the step happens; failedRun then fails each of those calls
    // in turn. A last test checks that the deep scan lists the documents it could not read instead
    // of failing.
    QString answer;
    // Truthy when the operation succeeded, as fromFailure and the operations below test it.
    Status failure;
};

Outcome fromFailure(QString answer, const Status &failure)
{
    // Keeps the answer only when the status is ok, so a run that failed part-way can never show a
    // partial answer; the tests require that answer to be empty.
    return { failure ? std::move(answer) : QString(), failure };
}

// Stored keyword lists: 1 "cats|food|bowl|", 2 "cats|food|milk|", 3 "dogs|food|bone|", 4 "dogs|bone|cats|".
QString pets(const test::TempHome &home)
{
    test::TestDatabase spec;
    spec.categories = { u"Home"_s, u"Farm"_s };
    spec.sources = { u"Gazette"_s, u"Herald"_s };
    // Each document file is written for real so the deep scan has text to read; documents 1 and 3
    // have category 1, the filter the deep scan below uses.
    spec.documents = {
        { .path = home.writeFile(u"docs/1.txt"_s, "the cats eat food from a bowl"),
            .keywords = { { u"cats"_s, 3 }, { u"food"_s, 2 }, { u"bowl"_s, 1 } },
            .categoryId = 1 },
        { .path = home.writeFile(u"docs/2.txt"_s, "cats drink milk, cats eat food"),
            .keywords = { { u"cats"_s, 2 }, { u"food"_s, 1 }, { u"milk"_s, 1 } },
            .categoryId = 2 },
        { .path = home.writeFile(u"docs/3.txt"_s, "dogs eat food and chew a bone"),
            .keywords = { { u"dogs"_s, 4 }, { u"food"_s, 1 }, { u"bone"_s, 1 } },
            .categoryId = 1 },
        { .path = home.writeFile(u"docs/4.txt"_s, "dogs and cats share a bone"),
            .keywords = { { u"dogs"_s, 3 }, { u"bone"_s, 2 }, { u"cats"_s, 1 } },
            .categoryId = 2 },
    };
    spec.treeLines = { u"Pets"_s };
    // Returns the database path under the home folder; its name, Pets, is what every failure
    // message is checked to contain.
    return test::writeDatabase(home.path(), u"Pets"_s, spec);
}

struct Operation {
    const char *name;
    std::function<Outcome(const QString &db)> run;
};

// Each lambda reaches a different set of record files and reads, and every one must give a
// non-empty answer when nothing fails, as the tests assert.
const Operation kOperations[] = {
    { "lookup",
        [](const QString &db) {
            Status failure;
            const QString hits = mdlStrings::LookupWord(db, u"cats"_s, -1, -1, 0, 0, QString(), -1, &failure);
            return fromFailure(hits, failure);
        } },
    { "lookup under a filter, with its plural retry",
        [](const QString &db) {
            Status failure;
            // dogses is no stored keyword, so the lookup goes on to the retry the case name refers
            // to, which adds reads that can fail.
            const QString hits = mdlStrings::LookupWord(db, u"dogses"_s, 2, -1, 0, 0, QString(), -1, &failure);
            return fromFailure(hits, failure);
        } },
    { "boolean search",
        [](const QString &db) {
            Status failure;
            const QString hits = mdlStrings::BooleanSearch(
                db, u"food OR bone NOT milk AND cats"_s, -1, -1, 0, 0, QString(), -1, &failure);
            return fromFailure(hits, failure);
        } },
    { "word family",
        [](const QString &db) {
            Status failure;
            const QString family = mdlStrings::FindWordFamily(db, u"cat"_s, false, mainMdl::PrefixTable(), &failure);
            // A failed family stops here with an empty answer; the document listing runs only on a
            // found family, and both parts join into one answer.
            if (!failure)
                return fromFailure(family, failure);
            const QString hits
                = mdlStrings::ListDocumentsForWords(db, family + u"2|"_s, u"1|1|1|"_s, 1, -1, 0, 0, -1, &failure);
            return fromFailure(family + u' ' + hits, failure);
        } },
    { "posting listing",
        [](const QString &db) {
            Status failure;
            const QString postings = mdlStrings::GetWordPostingList(db, u"food"_s, &failure);
            return fromFailure(postings, failure);
        } },
    { "related keywords",
        [](const QString &db) {
            const Result<QString> related = mdlStrings::GetRelatedKeywords(db, u"cats dogs"_s, QString());
            // Result carries its own status instead of using an out parameter.
            return related ? Outcome { related.value(), {} } : Outcome { {}, related.status() };
        } },
    { "word documents' keyword lists",
        [](const QString &db) {
            Status failure;
            const QString lists = mdlStrings::GetWordDocumentInfo(db, u"food"_s, {}, &failure);
            return fromFailure(lists, failure);
        } },
    { "record readers",
        [](const QString &db) {
            Status failure;
            QString found = QString::number(mdlStrings::FindWordRecord(db, u"bone"_s, &failure));
            // Each reader runs only if every earlier one succeeded, so the first failed read ends
            // the chain and fromFailure drops what the earlier readers found.
            if (failure)
                found += u' ' + mdlStrings::WordNumbersToWords(db, u"3|1|"_s, &failure);
            if (failure)
                found += mainMdl::KeywordExists(db, u"MILK"_s, &failure) ? u" milk"_s : u" none"_s;
            return fromFailure(found, failure);
        } },
    { "information accessors",
        [](const QString &db) {
            Status failure;
            QString found = DatabaseInfo::GetDocKeywords(db, 3, &failure);
            if (failure)
                found += u' ' + DatabaseInfo::GetCategoryName(db, 2, &failure).value_or(QString());
            return fromFailure(found, failure);
        } },
    { "check",
        [](const QString &db) {
            const CheckReport report = checkDatabase(db);
            // unreadable is a status; when it is not ok, the check could not read the database and
            // its report is replaced by the failure.
            if (!report.unreadable)
                return Outcome { {}, report.unreadable };
            // A check that read everything must find this database sound, so a fault that slipped
            // through as a finding would show up here.
            EXPECT_TRUE(report.isSound()) << formatCheckReport(report).join(u'\n').toStdString();
            return Outcome { formatCheckReport(report).join(u'\n'), {} };
        } },
    { "deep scan",
        [](const QString &db) {
            AppState state;
            // The scan is filtered to category 1; food occurs in both documents of that category,
            // 1 and 3.
            DeepSearchJob job(db, u"food"_s, state, { .categoryId = 1 });
            const QString hits = job.run();
            return fromFailure(hits, job.status());
        } },
};

template <class T, class Show> Outcome outcomeOf(const Result<T> &result, Show show)
{
    // show runs only on a success, so the failure branch carries no text at all.
    return result ? Outcome { show(result.value()), {} } : Outcome { {}, result.status() };
}

QString names(const QList<maintenance::IdName> &entries)
{
    QStringList shown;
    for (const maintenance::IdName &entry : entries)
        shown.append(QString::number(entry.id) + u' ' + entry.name);
    return shown.join(u'|');
}

QString joined(const QStringList &list)
{
    return list.join(u'|');
}

// What the windows list, or count, from a whole member.
const Operation kMemberLists[] = {
    { "paths to edit", [](const QString &db) { return outcomeOf(maintenance::ListPaths(db), joined); } },
    { "categories", [](const QString &db) { return outcomeOf(maintenance::ListCategories(db), names); } },
    { "sources", [](const QString &db) { return outcomeOf(maintenance::ListSources(db), names); } },
    { "keywords to edit",
        [](const QString &db) {
            // Shows only the keyword texts, in the order the listing returns them.
            return outcomeOf(maintenance::ListEditableKeywords(db, QString(), maintenance::KeywordListing::Opening),
                [](const QList<maintenance::KeywordEntry> &entries) {
                    QStringList words;
                    for (const maintenance::KeywordEntry &entry : entries)
                        words.append(entry.text);
                    return joined(words);
                });
        } },
    { "documents to connect", [](const QString &db) { return outcomeOf(connections::DocumentPaths(db), joined); } },
    { "known keywords",
        [](const QString &db) {
            return outcomeOf(
                summaries::KnownKeywords(db, { u"milk"_s, u"fish"_s, u"bone"_s }), [](const QList<bool> &known) {
                    QString shown;
                    for (bool k : known)
                        shown += k ? u'1' : u'0';
                    return shown;
                });
        } },
    { "record counts",
        [](const QString &db) {
            QStringList counts;
            // Five counts in a fixed order; the first that fails returns its status alone, without
            // the counts read before it.
            for (const Result<qint64> &count :
                { mainMdl::CountDtaRecords(db), mainMdl::CountWrdRecords(db), mainMdl::CountPthRecords(db),
                    DatabaseInfo::CountCategories(db), DatabaseInfo::CountSources(db) }) {
                if (!count)
                    return Outcome { {}, count.status() };
                counts.append(QString::number(count.value()));
            }
            return Outcome { counts.join(u' '), {} };
        } },
};

// The operation's answer with nothing failed, and how many calls of `step` it made.
Outcome countedRun(const Operation &operation, const QString &db, const char *step, int *passes)
{
    // The guard lives for exactly one run, so its count covers only this operation's calls of
    // step.
    const FailingStep counting(step, 0);
    Outcome sound = operation.run(db);
    *passes = counting.seen();
    return sound;
}

// The operation's answer with its n-th call of `step` failed.
Outcome failedRun(const Operation &operation, const QString &db, const char *step, int n)
{
    // A fresh guard for each n, so every faulted run starts counting from the first call again.
    const FailingStep failing(step, n);
    return operation.run(db);
}

} // namespace

// Each run fails one read (or one open) the sound run made: every such run
// is an error that names the file, never a part of the answer; a run whose
// fault comes after its last read is the whole answer.
TEST(ReadFailure, EveryFailedReadOrOpenIsAnErrorNeverAShorterAnswer)
{
    test::TempHome home;
    const QString db = pets(home);
    for (const Operation &operation : kOperations) {
        // The same operation is faulted once per read and once per open, each with its own count
        // of passes.
        for (const char *step : { "pread", "open" }) {
            SCOPED_TRACE(std::string(operation.name) + ", failed " + step);
            int passes = 0;
            const Outcome sound = countedRun(operation, db, step, &passes);
            ASSERT_TRUE(sound.failure.isOk()) << sound.failure.message().toStdString();
            ASSERT_FALSE(sound.answer.isEmpty());
            // A step the sound run never makes would leave nothing to fault, so the test insists
            // there is at least one.
            ASSERT_GT(passes, 0);
            // n runs one past the last call; that run meets no fault and must give the sound
            // answer, so a fault cannot carry over from the runs before it.
            for (int n = 1; n <= passes + 1; ++n) {
                const Outcome faulted = failedRun(operation, db, step, n);
                if (n > passes) {
                    EXPECT_EQ(faulted.answer, sound.answer) << "no fault met";
                    continue;
                }
                EXPECT_EQ(faulted.failure.code(), Status::Code::IoError)
                    << "at " << step << ' ' << n << ": " << faulted.answer.toStdString();
                // Pets is the database's name, so the message must say which database's file
                // failed.
                EXPECT_TRUE(faulted.failure.message().contains(u"Pets"_s)) << faulted.failure.message().toStdString();
                EXPECT_TRUE(faulted.answer.isEmpty()) << faulted.answer.toStdString();
            }
        }
    }
}

// A list or count read from a whole member (the windows' pickers and lists,
// the database report's counts) whose open, size or record read fails is an
// error naming the file, never the records read before it, nor none. A
// failed status call that settling looks at again may pass: then the answer
// is whole.
TEST(ReadFailure, AListOrCountOfAMemberThatCannotBeReadIsAnErrorNeverAShorterOne)
{
    test::TempHome home;
    const QString db = pets(home);
    for (const Operation &operation : kMemberLists) {
        int failed = 0;
        // Unlike the first test, stat is faulted here too, and n stops at passes with no extra
        // no-fault run.
        for (const char *step : { "pread", "open", "stat" }) {
            SCOPED_TRACE(std::string(operation.name) + ", failed " + step);
            int passes = 0;
            const Outcome sound = countedRun(operation, db, step, &passes);
            ASSERT_TRUE(sound.failure.isOk()) << sound.failure.message().toStdString();
            ASSERT_FALSE(sound.answer.isEmpty());
            for (int n = 1; n <= passes; ++n) {
                const Outcome faulted = failedRun(operation, db, step, n);
                if (faulted.failure.isOk() && std::strcmp(step, "stat") == 0) {
                    EXPECT_EQ(faulted.answer, sound.answer) << "at stat " << n;
                    continue;
                }
                ++failed;
                EXPECT_EQ(faulted.failure.code(), Status::Code::IoError)
                    << "at " << step << ' ' << n << ": " << faulted.answer.toStdString();
                EXPECT_TRUE(faulted.failure.message().contains(u"Pets"_s)) << faulted.failure.message().toStdString();
                EXPECT_TRUE(faulted.answer.isEmpty()) << faulted.answer.toStdString();
            }
        }
        // Every operation must meet at least one fault that is an error, so the stat exemption
        // cannot let an operation pass without any fault being checked.
        EXPECT_GT(failed, 0) << operation.name;
    }
}

// The deep scan names each document it cannot open or read and goes on with
// the others; the documents it could read give their hits.
TEST(ReadFailure, TheDeepScanNamesTheDocumentsItCannotRead)
{
    test::TempHome home;
    test::TestDatabase spec;
    // A folder whose name ends in .txt, so only its kind, not its name, keeps it from being read.
    const QString folder = home.path() + u"/docs/folder.txt"_s;
    ASSERT_TRUE(QDir().mkpath(folder));
    // gone.txt and gone.doc are never written, so neither exists.
    const QString gone = home.path() + u"/docs/gone.txt"_s;
    const QString doc = home.path() + u"/docs/gone.doc"_s;
    const QString found = home.writeFile(u"docs/found.txt"_s, "the nebula glows");
    spec.documents = { { .path = folder, .keywords = { { u"a"_s } } }, { .path = gone, .keywords = { { u"b"_s } } },
        { .path = found, .keywords = { { u"c"_s } } }, { .path = doc, .keywords = { { u"d"_s } } } };
    const QString db = test::writeDatabase(home.path(), u"Stars"_s, spec);
    AppState state;
    DeepSearchJob job(db, u"nebula"_s, state);
    // found.txt is the third document, so its hit is its path followed by ;3|.
    EXPECT_EQ(job.run(), found + u";3|"_s);
    // Unreadable documents are listed rather than treated as failures: the job's status stays ok.
    EXPECT_TRUE(job.status().isOk());
    // The list follows the documents' order, each with its reason; found.txt is not in it because
    // it was read.
    EXPECT_EQ(job.unreadDocuments(),
        (QStringList { folder + u": it is not a regular file"_s, gone + u": it cannot be found"_s,
            doc + u": it cannot be found"_s }));
}
