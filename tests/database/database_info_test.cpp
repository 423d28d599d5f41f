// Document information getters and setters, categories and sources.
#include "database/database_info.h"
#include "support/record_printers.h"
#include "support/temp_home.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

#include <QFileInfo>

using namespace qiv;
using namespace Qt::StringLiterals;
using dbfiles::Member;

namespace {

// Document 1 has every information field set, and document 2 has only a keyword. There are three
// categories and two sources, one of them non-ASCII, so that padding is counted in characters.
QString infoDatabase(const test::TempHome &home)
{
    test::TestDatabase db;
    db.documents = {
        {.path = u"/a.txt"_s,
         .keywords = {{u"market"_s, 3}, {u"report"_s, 1}},
         .categoryId = 3,
         .sourceId = 2,
         .date = 38000.625,
         .classification = u"3"_s,
         .dates = u"1/1/2004|"_s,
         .topics = u"<Market>|prices|"_s},
        {.path = u"/b.txt"_s, .keywords = {{u"market"_s, 1}}},
    };
    db.categories = {u"Market"_s, u"Report"_s, u"Prices"_s};
    db.sources = {u"Reuters"_s, u"הארץ"_s};
    return test::writeDatabase(home.path(), u"Info"_s, db);
}

} // namespace

TEST(DatabaseInfo, GettersReturnTheirFieldsTrimmedOrWhole)
{
    test::TempHome home;
    const QString db = infoDatabase(home);
    // The keyword getter trims its field, while the count, date, topic and classification getters
    // return their fields padded with spaces: 300, 130, 500 and 15 characters, for example 4 + 296
    // for counts.
    EXPECT_EQ(DatabaseInfo::GetDocKeywords(db, 1), u"market|report|"_s);
    EXPECT_EQ(DatabaseInfo::GetDocKeywordCounts(db, 1), u"3|1|"_s + QString(296, u' '));
    EXPECT_EQ(DatabaseInfo::GetDocDates(db, 1), u"1/1/2004|"_s + QString(121, u' '));
    EXPECT_EQ(DatabaseInfo::GetDocTopics(db, 1), u"<Market>|prices|"_s + QString(484, u' '));
    EXPECT_EQ(DatabaseInfo::GetDocClassification(db, 1), u"3"_s + QString(14, u' '));
    EXPECT_EQ(DatabaseInfo::GetDocCategoryId(db, 1), 3);
    EXPECT_EQ(DatabaseInfo::GetDocSourceId(db, 1), 2);
    EXPECT_EQ(DatabaseInfo::GetDocDate(db, 1), 38000.625);
    EXPECT_EQ(DatabaseInfo::GetDocCategoryId(db, 1.4), 3); // rounded to address the record
    // Padding spaces appear only where a field was written; a field never written reads back as
    // 500 NUL characters.
    EXPECT_EQ(DatabaseInfo::GetDocTopics(db, 2), QString(500, QChar(0))); // never written: zero bytes
}

TEST(DatabaseInfo, PastTheEndReadsTheZeroRecord)
{
    test::TempHome home;
    const QString db = infoDatabase(home);
    // Numbers past the last document, zero, negative or huge, all read as an all-zero record:
    // category 0, date 0 and 300 NUL keyword characters.
    for (double n : {3.0, 0.0, -4.0, 1e12}) {
        EXPECT_EQ(DatabaseInfo::GetDocCategoryId(db, n), 0) << n;
        EXPECT_EQ(DatabaseInfo::GetDocDate(db, n), 0) << n;
        EXPECT_EQ(DatabaseInfo::GetDocKeywords(db, n), QString(300, QChar(0))) << n;
    }
    // ReadDocumentInfo tells the cases apart: record 3 gives no value, while record 2 exists even
    // though it is mostly unwritten.
    EXPECT_FALSE(DatabaseInfo::ReadDocumentInfo(db, 3).has_value());
    EXPECT_TRUE(DatabaseInfo::ReadDocumentInfo(db, 2).has_value());
    // No folder: nothing is created, and the date reads 0.
    EXPECT_EQ(DatabaseInfo::GetDocDate(home.path() + u"/None/None.dta"_s, 1), 0);
    EXPECT_FALSE(QFileInfo::exists(home.path() + u"/None"_s));
}

TEST(DatabaseInfo, SetDocTopicsChangesOnlyTheTopics)
{
    test::TempHome home;
    const QString db = infoDatabase(home);
    const QByteArray before = test::memberBytes(db, Member::Dnf);
    // 510 characters are given; only the first 500 fit the topic field.
    ASSERT_TRUE(DatabaseInfo::SetDocTopics(db, 1, QString(510, u't')).isOk());
    const QByteArray after = test::memberBytes(db, Member::Dnf);
    ASSERT_EQ(after.size(), before.size());
    // The topic field is the last 500 bytes of a 1286-byte record, at bytes 786 to 1285 of record
    // 1. Everything before it and all of record 2 must be unchanged.
    EXPECT_EQ(after.first(786), before.first(786));
    EXPECT_EQ(after.sliced(786, 500), QByteArray(500, 't')); // cut at 500
    EXPECT_EQ(after.sliced(1286), before.sliced(1286));

    ASSERT_TRUE(DatabaseInfo::SetDocTopics(db, 2, u"<Market>|"_s).isOk());
    EXPECT_EQ(DatabaseInfo::GetDocTopics(db, 2), u"<Market>|"_s + QString(491, u' '));

    // Past the end: a new record there; the gap is zero records.
    ASSERT_TRUE(DatabaseInfo::SetDocTopics(db, 4, u"x|"_s).isOk());
    const QByteArray extended = test::memberBytes(db, Member::Dnf);
    ASSERT_EQ(extended.size(), 4 * 1286);
    EXPECT_EQ(extended.sliced(2 * 1286, 1286), QByteArray(1286, '\0'));
    EXPECT_EQ(extended.sliced(3 * 1286, 786), QByteArray(786, '\0'));
    EXPECT_EQ(DatabaseInfo::GetDocTopics(db, 4), u"x|"_s + QString(498, u' '));
    // Document 0 addresses no record, so the write fails.
    EXPECT_FALSE(DatabaseInfo::SetDocTopics(db, 0, u"x"_s).isOk());
}

TEST(DatabaseInfo, SetDocCategoryIdOnlyWhileThereIsNone)
{
    test::TempHome home;
    const QString db = infoDatabase(home);
    // All three calls succeed, but only the call made while the category is 0 stores anything:
    // document 1 keeps 3, and document 2 takes 5 and then keeps it against 1.
    ASSERT_TRUE(DatabaseInfo::SetDocCategoryId(db, 1, 5).isOk());
    EXPECT_EQ(DatabaseInfo::GetDocCategoryId(db, 1), 3);
    ASSERT_TRUE(DatabaseInfo::SetDocCategoryId(db, 2, 5).isOk());
    EXPECT_EQ(DatabaseInfo::GetDocCategoryId(db, 2), 5);
    ASSERT_TRUE(DatabaseInfo::SetDocCategoryId(db, 2, 1).isOk());
    EXPECT_EQ(DatabaseInfo::GetDocCategoryId(db, 2), 5);
}

TEST(DatabaseInfo, WholeRecordIsWrittenAtTheDocumentsNumber)
{
    test::TempHome home;
    const QString db = infoDatabase(home);
    DocumentInfoRecord r;
    r.DocumentNumber = 2;
    r.Classification = u"2"_s;
    r.Keywords = u"other|"_s;
    // PutDocumentInfo writes the whole record at record 2, so its encoding reads back unchanged
    // and record 1 is untouched.
    ASSERT_TRUE(DatabaseInfo::PutDocumentInfo(db, 2, r).isOk());
    const auto stored = DatabaseInfo::ReadDocumentInfo(db, 2);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->encode(), r.encode());
    EXPECT_EQ(stored->Classification, u"2"_s + QString(14, u' ')); // padded on disk
    EXPECT_EQ(DatabaseInfo::GetDocKeywords(db, 2), u"other|"_s);
    EXPECT_EQ(DatabaseInfo::GetDocKeywords(db, 1), u"market|report|"_s);
}

TEST(DatabaseInfo, CategoryAndSourceNames)
{
    test::TempHome home;
    const QString db = infoDatabase(home);
    // Category names come back trimmed, while source names come back padded to 60 characters (4
    // Hebrew letters + 56 spaces).
    EXPECT_EQ(DatabaseInfo::GetCategoryName(db, 2), u"Report"_s);
    EXPECT_EQ(DatabaseInfo::GetSourceName(db, 2), u"הארץ"_s + QString(56, u' '));
    // Id 4 is within the allowed ids but past the written records, so it reads as 60 NULs. Ids 0,
    // -1, 32001 and 0.5 give no value at all.
    EXPECT_EQ(DatabaseInfo::GetCategoryName(db, 4), QString(60, QChar(0))); // in range, past the end
    for (double id : {0.0, -1.0, 32001.0, 0.5})
        EXPECT_FALSE(DatabaseInfo::GetCategoryName(db, id).has_value()) << id;
    EXPECT_FALSE(DatabaseInfo::GetSourceName(db, 32000.5).has_value());

    // An id out of range never touches the file; one in range reads it, and
    // a reader never creates it.
    const QString bare = home.path() + u"/Bare/Bare.dta"_s;
    // The database here is an empty .dta with no category file. Id 0 gives no value before any
    // file is opened; id 32000 reads as 60 NULs. Neither call creates the category file.
    home.writeFile(u"Bare/Bare.dta"_s, {});
    EXPECT_FALSE(DatabaseInfo::GetCategoryName(bare, 0).has_value());
    EXPECT_FALSE(QFileInfo::exists(home.path() + u"/Bare/Bare.DTG"_s));
    EXPECT_EQ(DatabaseInfo::GetCategoryName(bare, 32000), QString(60, QChar(0)));
    EXPECT_FALSE(QFileInfo::exists(home.path() + u"/Bare/Bare.DTG"_s));
}

TEST(DatabaseInfo, CategoriesAreCountedAndPut)
{
    test::TempHome home;
    const QString db = infoDatabase(home);
    // The count is one more than the three names written, and sources likewise count 3 for two
    // names.
    EXPECT_EQ(DatabaseInfo::CountCategories(db).valueOr(0), 4);
    // Putting record 4 past the end grows the count to 5, and putting record 1 replaces its name
    // in place.
    ASSERT_TRUE(DatabaseInfo::PutCategory(db, 4, CategoryRecord{4, u"Euro"_s}).isOk());
    EXPECT_EQ(DatabaseInfo::CountCategories(db).valueOr(0), 5);
    EXPECT_EQ(DatabaseInfo::GetCategoryName(db, 4), u"Euro"_s);
    ASSERT_TRUE(DatabaseInfo::PutCategory(db, 1, CategoryRecord{1, u"Markets"_s}).isOk());
    EXPECT_EQ(DatabaseInfo::GetCategoryName(db, 1), u"Markets"_s);
    EXPECT_EQ(DatabaseInfo::CountSources(db).valueOr(0), 3);

    home.writeFile(u"New/New.dta"_s, {});
    // A folder with a .dta but no category file counts 1, as an empty member would, and the file
    // is not made. A missing folder gives NotFound instead.
    EXPECT_EQ(DatabaseInfo::CountCategories(home.path() + u"/New/New.dta"_s).valueOr(0), 1); // read as empty
    EXPECT_FALSE(QFileInfo::exists(home.path() + u"/New/New.DTG"_s));
    EXPECT_EQ(DatabaseInfo::CountCategories(home.path() + u"/Gone/Gone.dta"_s).status().code(), Status::Code::NotFound);
}
