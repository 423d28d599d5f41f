// What each results row shows, read once per search from the information files.
#include "search/result_rows.h"
#include "search_printers.h"
#include "database/database_files.h"
#include "platform/vb.h"
#include "support/temp_home.h"
#include "support/test_database.h"

#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

using namespace qiv;
using namespace qiv::search;
using namespace Qt::StringLiterals;

namespace {

// The reader shows this text wherever a source or category cannot be named. Because it differs
// from every real name, each check can tell a missing name from a found one.
const QString kMissing = u"(none)"_s;

} // namespace

TEST(ResultRows, SourceCategoryAndDateOfEachHit)
{
    test::TempHome home;
    test::TestDatabase contents;
    const double date = vb::ToOleDate(QDateTime(QDate(2004, 1, 2), QTime(0, 0)));
    // Category ids are 1-based: 1 is "Science", 2 reads "0" and 3 is blank. The last two must
    // still show as missing.
    contents.categories = { u"Science"_s, u"0"_s, u"   "_s };
    contents.sources = { u"Daily News"_s };
    contents.documents = {
        { .path = u"/docs/a.txt"_s, .keywords = { { u"x"_s } }, .categoryId = 1, .sourceId = 1, .date = date },
        { .path = u"/docs/b.JPG"_s, .keywords = { { u"x"_s } }, .categoryId = 0, .sourceId = 0 },
        { .path = u"http://example.org/p"_s, .keywords = { { u"x"_s } }, .categoryId = 32001, .sourceId = 7 },
        { .path = u"/docs/c.doc"_s, .keywords = { { u"x"_s } }, .categoryId = 2 },
        { .path = u"/docs/d.txt"_s, .keywords = { { u"x"_s } }, .categoryId = 3 },
    };
    const QString db = test::writeDatabase(home.path(), u"Rows"_s, contents);
    // The reader is tied to the identity taken at listing time. Here that identity is taken
    // straight after writing, so nothing has changed.
    ResultRowReader reader(db, DatabaseIdentity::forListing(db), kMissing);
    // Each hit is a document number and a path. Number 9 has no document or information record,
    // yet it still gets a row.
    const QList<ResultRow> rows = reader.rows({ { 1, u"/docs/a.txt"_s }, { 2, u"/docs/b.JPG"_s },
        { 3, u"http://example.org/p"_s }, { 4, u"/docs/c.doc"_s }, { 5, u"/docs/d.txt"_s }, { 9, u"/gone"_s } });
    ASSERT_EQ(rows.size(), 6);
    // The kind is the lowercased extension, and the date text has the month first: 1/2/2004 is 2
    // January.
    EXPECT_EQ(
        rows[0], (ResultRow { u"/docs/a.txt"_s, 1, u"txt"_s, u"Daily News"_s, u"Science"_s, date, u"1/2/2004"_s }));
    EXPECT_EQ(rows[1].kind, u"jpg"_s);
    EXPECT_EQ(rows[1].source, kMissing); // id 0
    EXPECT_EQ(rows[1].category, kMissing);
    EXPECT_EQ(rows[1].dateText, vb::GeneralDate(0)); // no date: the time 0 alone
    EXPECT_EQ(rows[2].kind, u"htm"_s);
    EXPECT_EQ(rows[2].category, kMissing); // above 32000
    EXPECT_EQ(rows[2].source, kMissing); // a source record never written
    EXPECT_EQ(rows[3].category, kMissing); // a name reading "0"
    EXPECT_EQ(rows[4].category, kMissing); // a blank name
    EXPECT_EQ(rows[5].documentNumber, 9); // no information record: no source, category or date
    EXPECT_EQ(rows[5].source, kMissing);
    EXPECT_EQ(rows[5].date, 0);
    // The list text is each row's document number followed by '|', in row order.
    EXPECT_EQ(ResultListText(rows), u"1|2|3|4|5|9|"_s);
}

TEST(ResultRows, ReadingCreatesNoFile)
{
    test::TempHome home;
    test::TestDatabase contents;
    // The database is written without its information files.
    contents.writeInfo = false;
    contents.documents = { { .path = u"/a.txt"_s, .keywords = { { u"x"_s } } } };
    const QString db = test::writeDatabase(home.path(), u"NoInfo"_s, contents);
    ResultRowReader reader(db, DatabaseIdentity::forListing(db), kMissing);
    // The reader reports the names as missing.
    const ResultRow row = reader.row({ 1, u"/a.txt"_s });
    EXPECT_EQ(row.source, kMissing);
    EXPECT_EQ(row.category, kMissing);
    // The reader must not create any of the Dnf, Dtg or Rcs member files while it reads.
    for (const dbfiles::Member member : { dbfiles::Member::Dnf, dbfiles::Member::Dtg, dbfiles::Member::Rcs })
        EXPECT_FALSE(QFileInfo::exists(dbfiles::memberPath(db, member)));
}

// The rows are read only from the database the hits were listed from: once
// another program has rebuilt it between the lookup and the rows, the reader
// says that it changed, and no row shows the new database's source,
// category or date under an old path.
TEST(ResultRows, RowsOfADatabaseRebuiltSinceTheirLookupAreNotRead)
{
    test::TempHome home;
    test::TestDatabase contents;
    contents.categories = { u"Science"_s };
    contents.sources = { u"Daily News"_s };
    contents.documents
        = { { .path = u"/docs/a.txt"_s, .keywords = { { u"harbour"_s } }, .categoryId = 1, .sourceId = 1 } };
    const QString db = test::writeDatabase(home.path(), u"Rows"_s, contents);
    // This identity is taken before the rebuild, and the stale reader below is checked against it.
    const DatabaseIdentity listed = DatabaseIdentity::forListing(db);
    Status failure;
    // The lookup proves the hit exists in the database as first written, before another program
    // replaces it.
    const QList<WordHit> hits = lookupWordHits(db, u"harbour"_s, {}, -1, &failure);
    ASSERT_TRUE(failure.isOk());
    ASSERT_EQ(hits.size(), 1);

    // A new document in a separate folder gives the rebuilt database contents of its own.
    home.writeFile(u"other/b.txt"_s, QByteArray("harbour quay ledger ").repeated(5));
    QProcess build;
    // The program named by QIV_BENCH_PROGRAM builds the other folder into the same database path,
    // standing for the other program that rebuilds it.
    build.start(QStringLiteral(QIV_BENCH_PROGRAM), { u"build"_s, home.path() + u"/other"_s, db });
    ASSERT_TRUE(build.waitForFinished(60000));
    ASSERT_EQ(build.exitCode(), 0) << build.readAllStandardError().toStdString();

    // Same path, old identity: the reader reports Stale with the message shown to the user.
    ResultRowReader reader(db, listed, kMissing);
    EXPECT_EQ(reader.status().code(), Status::Code::Stale);
    EXPECT_EQ(reader.status().message(),
        u"The database has changed since these documents were listed. Please search again."_s);
    // An identity taken after the rebuild reads without error, so the failure above comes from the
    // identity mismatch and not from the rebuilt file.
    ResultRowReader now(db, DatabaseIdentity::forListing(db), kMissing);
    EXPECT_TRUE(now.status().isOk()) << now.status().message().toStdString();
}
