// The keyword chain of two words read one document at a time.
#include "connections/keyword_chain_job.h"
#include "database/related_keywords.h"
#include "platform/fault_point.h"
#include "support/temp_home.h"
#include "support/test_database.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <cstring>

using namespace qiv;
using namespace Qt::StringLiterals;

static void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

// Stored keyword lists: 1 "milk|cats|food|bowl|", 2 "milk|cats|food|", 3 "bone|food|dogs|cats|",
// 4 "bone|dogs|" (category 2), 5 "milk|" with no information record written... (all written here).
AppState petsState(const test::TempHome &home)
{
    test::TestDatabase description;
    const auto doc = [](const QString &path, QStringList words, double category = 1) {
        test::TestDocument d { .path = path, .categoryId = category };
        for (const QString &w : words)
            d.keywords.append({ w, 1 });
        return d;
    };
    description.documents = {
        doc(u"/p/1"_s, { u"milk"_s, u"cats"_s, u"food"_s, u"bowl"_s }),
        doc(u"/p/2"_s, { u"milk"_s, u"cats"_s, u"food"_s }),
        doc(u"/p/3"_s, { u"bone"_s, u"food"_s, u"dogs"_s, u"cats"_s }),
        doc(u"/p/4"_s, { u"bone"_s, u"dogs"_s, u"bowl"_s }, 2),
    };
    AppState state;
    state.LoadedDatabasePath = test::writeDatabase(home.path(), u"Pets"_s, description);
    state.CategoryFilter = -1;
    state.SourceFilter = -1;
    return state;
}

} // namespace

TEST(KeywordChainJob, OneDocumentPerStep)
{
    test::TempHome home;
    AppState state = petsState(home);
    KeywordChainJob job(u"milk"_s, u"bone"_s, state);
    EXPECT_EQ(job.documentCount(), 4); // milk: 1, 2; bone: 3, 4
    QList<qint64> progress;
    job.setProgress([&](qint64 read, qint64 total) {
        EXPECT_EQ(total, 4);
        progress.append(read);
    });
    int steps = 0;
    while (job.step())
        ++steps;
    EXPECT_EQ(steps, 3); // the fourth read ends the job
    EXPECT_EQ(progress, (QList<qint64> { 1, 2, 3, 4 }));
    EXPECT_FALSE(job.step());
    EXPECT_EQ(job.chainText(), u"milk-->food,cats,bowl,<--bone"_s);
    EXPECT_EQ(job.chainText(), mdlStrings::DescribeConnection(u"milk"_s, u"bone"_s, state));
}

TEST(KeywordChainJob, FilterStopAndMissingPieces)
{
    test::TempHome home;
    AppState state = petsState(home);
    // The search filter decides which documents count: bone's document 4 is category 2.
    state.CategoryFilter = 1;
    EXPECT_EQ(KeywordChainJob(u"milk"_s, u"bone"_s, state).run(), u"milk-->food,cats,<--bone"_s);
    state.CategoryFilter = -1;

    // Stopped after the first word's documents: nothing of the second is read.
    KeywordChainJob stopped(u"milk"_s, u"bone"_s, state);
    stopped.setProgress([&](qint64 read, qint64) {
        if (read == 2)
            stopped.stop();
    });
    EXPECT_EQ(stopped.run(), u"milk--><--bone"_s);
    EXPECT_TRUE(stopped.stopped());

    // No database, an unknown word, a database without information records.
    EXPECT_EQ(KeywordChainJob(u"milk"_s, u"bone"_s, AppState {}).run(), u"milk--><--bone"_s);
    EXPECT_EQ(KeywordChainJob(u"milk"_s, u"zebra"_s, state).documentCount(), 2);
    EXPECT_EQ(KeywordChainJob(u"milk"_s, u"zebra"_s, state).run(), u"milk--><--zebra"_s);
    test::TestDatabase bare;
    bare.documents = { { .path = u"/b/1"_s, .keywords = { { u"milk"_s }, { u"cats"_s } } },
        { .path = u"/b/2"_s, .keywords = { { u"bone"_s }, { u"cats"_s } } } };
    bare.writeInfo = false;
    state.LoadedDatabasePath = test::writeDatabase(home.path(), u"Bare"_s, bare);
    EXPECT_EQ(KeywordChainJob(u"milk"_s, u"bone"_s, state).run(), u"milk--><--bone"_s);
}

// Another program rebuilds the database, from documents that hold both
// words among others, at every member the job opens after its first
// lookup's four, and once more before the job reads its lists: both lookups
// and the keyword lists they lead to come from one opening, so the chain is
// the database's as the job found it, never made of the rebuilt database's
// lists at the old documents' numbers. The lists are read with the database
// let go: the last rebuild is not kept waiting.
TEST(KeywordChainJob, BothLookupsAndTheirListsAreOfOneDatabase)
{
    test::TempHome home;
    AppState state = petsState(home);
    const QString expected = KeywordChainJob(u"milk"_s, u"bone"_s, state).run();
    ASSERT_EQ(expected, u"milk-->food,cats,bowl,<--bone"_s);
    for (int n = 1; n <= 4; ++n)
        home.writeFile(
            u"other/%1.txt"_s.arg(n), (u"milk bone granite%1 quartz%1 basalt%1 "_s.arg(n)).repeated(4).toUtf8());
    const auto rebuild = [&] {
        QProcess build;
        build.start(
            QStringLiteral(QIV_BENCH_PROGRAM), { u"build"_s, home.path() + u"/other"_s, state.LoadedDatabasePath });
        return build.waitForFinished(60000) && build.exitStatus() == QProcess::NormalExit && build.exitCode() == 0;
    };
    int opens = 0;
    bool rebuilt = false;
    faults::setHook([&](const char *step) {
        if (std::strcmp(step, "open") == 0 && ++opens > 4 && !rebuilt)
            rebuilt = rebuild();
        return true;
    });
    KeywordChainJob job(u"milk"_s, u"bone"_s, state);
    faults::setHook({});
    ASSERT_TRUE(job.status().isOk()) << job.status().message().toStdString();
    EXPECT_FALSE(rebuilt);
    ASSERT_TRUE(rebuild()) << "the job held the database while it read its lists";
    EXPECT_EQ(job.run(), expected);
    EXPECT_TRUE(job.status().isOk());
    // The rebuilt database's own chain is another.
    EXPECT_NE(KeywordChainJob(u"milk"_s, u"bone"_s, state).run(), expected);
}

TEST(KeywordChainJob, ManyDocumentsAndKeywords)
{
    // Two words in 400 documents each, 20 keywords per document: the shared
    // ones are those in both halves, in the order of the lesser list.
    test::TempHome home;
    test::TestDatabase description;
    for (int d = 0; d < 800; ++d) {
        test::TestDocument doc { .path = u"/m/%1"_s.arg(d) };
        doc.keywords.append({ d < 400 ? u"north"_s : u"south"_s });
        for (int k = 0; k < 19; ++k)
            doc.keywords.append({ u"k%1"_s.arg((d * 19 + k) % (d < 400 ? 3000 : 2000) + (d < 400 ? 0 : 1500)) });
        description.documents.append(doc);
    }
    AppState state;
    state.CategoryFilter = -1;
    state.SourceFilter = -1;
    state.LoadedDatabasePath = test::writeDatabase(home.path(), u"Many"_s, description);
    KeywordChainJob job(u"north"_s, u"south"_s, state);
    EXPECT_EQ(job.documentCount(), 800);
    const QString shared = job.run().section(u"-->"_s, 1).section(u"<--"_s, 0, 0);
    QStringList words = shared.split(u',', Qt::SkipEmptyParts);
    // north's keywords are k0..k2999 (those reached), south's k1500..k3499;
    // a word such as k15 is inside k1500 and so counts as shared too.
    EXPECT_TRUE(words.contains(u"k1500"_s));
    EXPECT_TRUE(words.contains(u"k2999"_s));
    EXPECT_FALSE(words.contains(u"north"_s));
    EXPECT_EQ(words.removeDuplicates(), 0);
}
