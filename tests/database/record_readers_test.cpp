// Finding documents and keywords, and reading keywords by number.
#include "database/record_readers.h"
#include "database/word_record.h"
#include "support/temp_home.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

using namespace qiv;
using namespace Qt::StringLiterals;

namespace {

// Keyword numbers by first appearance: market 1, e-mail 2, Shares 3, (price) 4, the 25-letter word
// 5. The third path is longer than the path field. No info records are written, so only paths,
// words and postings exist.
QString sampleDatabase(const test::TempHome &home)
{
    test::TestDatabase db;
    db.documents = {
        {.path = u"/docs/Report.txt"_s, .keywords = {{u"market"_s, 3}, {u"e-mail"_s, 1}}},
        {.path = u"/docs/b.txt"_s, .keywords = {{u"Shares"_s, 2}, {u"(price)"_s, 1}, {u"market"_s, 1}}},
        {.path = u"/docs/"_s + QString(300, u'x'), .keywords = {{u"abcdefghijklmnopqrstuvwxy"_s, 1}}},
    };
    db.writeInfo = false;
    return test::writeDatabase(home.path(), u"Law"_s, db);
}

} // namespace

TEST(RecordReaders, FindPathRecord)
{
    test::TempHome home;
    const QString db = sampleDatabase(home);
    // Record numbers start at 1 and 0 means not found. The argument is trimmed, case counts, and
    // only whole paths match.
    EXPECT_EQ(mdlStrings::FindPathRecord(db, u"/docs/b.txt"_s), 2);
    EXPECT_EQ(mdlStrings::FindPathRecord(db, u"  /docs/b.txt "_s), 2);
    EXPECT_EQ(mdlStrings::FindPathRecord(db, u"/docs/report.txt"_s), 0); // letter case counts
    EXPECT_EQ(mdlStrings::FindPathRecord(db, u"/docs"_s), 0);
    EXPECT_EQ(mdlStrings::FindPathRecord(db, u""_s), 0);
    // A path longer than the field is found by what the field holds.
    EXPECT_EQ(mdlStrings::FindPathRecord(db, u"/docs/"_s + QString(300, u'x')), 3);
}

TEST(RecordReaders, FindWordRecordComparesCleanedWords)
{
    test::TempHome home;
    const QString db = sampleDatabase(home);
    EXPECT_EQ(mdlStrings::FindWordRecord(db, u"market"_s), 1);
    // Stored words are cleaned of marks such as the hyphen and brackets before comparing; the
    // argument is only trimmed, not cleaned.
    EXPECT_EQ(mdlStrings::FindWordRecord(db, u"email"_s), 2);  // the stored hyphen is removed
    EXPECT_EQ(mdlStrings::FindWordRecord(db, u"e-mail"_s), 0); // the argument keeps it
    EXPECT_EQ(mdlStrings::FindWordRecord(db, u"price"_s), 4);
    EXPECT_EQ(mdlStrings::FindWordRecord(db, u"shares"_s), 0); // exact comparison
    EXPECT_EQ(mdlStrings::FindWordRecord(db, u" Shares "_s), 3);
    EXPECT_EQ(mdlStrings::FindWordRecord(db, u"abcdefghijklmnopqrstuvwxy"_s), 5);
    EXPECT_EQ(mdlStrings::FindWordRecord(db, u""_s), 0);
}

TEST(RecordReaders, KeywordExists)
{
    test::TempHome home;
    const QString db = sampleDatabase(home);
    // KeywordExists folds case but does not trim, matches whole words only, and cuts the argument
    // to the field width.
    EXPECT_TRUE(mainMdl::KeywordExists(db, u"MARKET"_s));
    EXPECT_TRUE(mainMdl::KeywordExists(db, u"shares"_s));
    EXPECT_FALSE(mainMdl::KeywordExists(db, u" market"_s)); // the word itself is not trimmed
    EXPECT_FALSE(mainMdl::KeywordExists(db, u"mark"_s));
    EXPECT_FALSE(mainMdl::KeywordExists(db, u""_s));
    EXPECT_TRUE(mainMdl::KeywordExists(db, u"ABCDEFGHIJKLMNOPQRSTUVWXY and more"_s)); // cut as the field cuts
    // A database that does not exist gives false.
    EXPECT_FALSE(mainMdl::KeywordExists(home.path() + u"/None/None.dta"_s, u"market"_s));
}

TEST(RecordReaders, BlankedKeywordMatchesNothing)
{
    test::TempHome home;
    test::TestDatabase spec;
    spec.documents = {{.path = u"/a"_s, .keywords = {{u"  "_s, 1}, {u"x"_s, 1}}}};
    const QString db = test::writeDatabase(home.path(), u"Blank"_s, spec);
    // A keyword of blanks is stored but trims to empty, and an empty or blank argument never
    // matches.
    EXPECT_FALSE(mainMdl::KeywordExists(db, u""_s));
    EXPECT_EQ(mdlStrings::FindWordRecord(db, u" "_s), 0);
    EXPECT_TRUE(mainMdl::KeywordExists(db, u"X"_s));
}

TEST(RecordReaders, ReadingKeywordsByNumber)
{
    test::TempHome home;
    const QString db = sampleDatabase(home);
    EXPECT_EQ(mdlStrings::ReadWordByNumber(db, 3), u"Shares"_s);
    // The number is rounded half to even, so 2.5 reads word 2.
    EXPECT_EQ(mdlStrings::ReadWordByNumber(db, 2.5), u"e-mail"_s); // half to even
    EXPECT_EQ(mainMdl::ReadKeywordRecord(db, 1), u"market"_s);
    // Past the end, or below 1: the zero record, 20 characters of code 0.
    EXPECT_EQ(mdlStrings::ReadWordByNumber(db, 99), QString(20, QChar(0)));
    EXPECT_EQ(mdlStrings::ReadWordByNumber(db, 0), QString(20, QChar(0)));
    EXPECT_EQ(mainMdl::ReadKeywordRecord(db, 40000), QString(20, QChar(0))); // beyond 16 bits, no wrap

    // Each "|"-terminated piece is read for its leading number ("2 apples" reads word 2), and each
    // word found is followed by "|".
    EXPECT_EQ(mdlStrings::WordNumbersToWords(db, u"3|1|"_s), u"Shares|market|"_s);
    EXPECT_EQ(mdlStrings::WordNumbersToWords(db, u"2 apples|"_s), u"e-mail|"_s);
    EXPECT_EQ(mdlStrings::WordNumbersToWords(db, u""_s), u""_s);
    EXPECT_EQ(mdlStrings::WordNumbersToWords(db, u"3|1"_s), u"Shares|"_s); // the last piece is never read
}

TEST(RecordReaders, KeywordScanFindsTheFirstOfManyRecords)
{
    test::TempHome home;
    test::TestDatabase spec;
    // Keywords w0 to w19999 take numbers 1 to 20000, so שלום is 20001 and naïve 20002, near the
    // end of the scan.
    for (int i = 0; i < 20000; ++i) // many scan blocks
        spec.documents.append({.path = u"/d/"_s + QString::number(i), .keywords = {{u"w"_s + QString::number(i), 1}}});
    spec.documents.append({.path = u"/d/last"_s, .keywords = {{u"שלום"_s, 1}, {u"naïve"_s, 1}}});
    spec.writeInfo = false;
    const QString db = test::writeDatabase(home.path(), u"Many"_s, spec);
    EXPECT_TRUE(mainMdl::KeywordExists(db, u"W19999"_s));
    EXPECT_TRUE(mainMdl::KeywordExists(db, u"שלום"_s));
    // Case folding also applies to a word stored as UTF-8.
    EXPECT_TRUE(mainMdl::KeywordExists(db, u"NAÏVE"_s)); // a UTF-8 field, folded
    EXPECT_FALSE(mainMdl::KeywordExists(db, u"w20000"_s));
    EXPECT_EQ(mdlStrings::FindWordRecord(db, u"naïve"_s), 20002);
}
