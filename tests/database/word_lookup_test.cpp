// The single-word lookup: filters, maximum, "es"/"s" retries, duplicates and damaged chains.
#include "database/database_files.h"
#include "database/posting_record.h"
#include "database/word_lookup.h"
#include "database/word_record.h"
#include "support/record_printers.h"
#include "support/temp_home.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include <algorithm>

using namespace qiv;
using namespace Qt::StringLiterals;
using dbfiles::Member;

namespace {

// Category and source -1 and both dates 0 apply no filter; a maxCount of -1, 0, 2.5 or 1e300
// returns every hit, as MaximumAppliesToTheWordItselfAfterFiltering shows.
QString lookup(const QString &db, const QString &word, double maxCount = -1)
{
    return mdlStrings::LookupWord(db, word, -1, -1, 0, 0, QString(), maxCount);
}

// Only the filter varies here; the maximum is always -1, so every hit that passes the filter is
// listed.
QString filtered(const QString &db, const QString &word, SearchFilter f)
{
    return mdlStrings::LookupWord(db, word, f.categoryId, f.sourceId, f.dateFrom, f.dateTo, QString(), -1);
}

test::TestDocument doc(const QString &path, QList<test::TestKeyword> keywords)
{
    return {.path = path, .keywords = std::move(keywords)};
}

} // namespace

TEST(LookupWord, HitListInChainOrder)
{
    test::TempHome home;
    test::TestDatabase spec;
    spec.documents = {
        doc(u"/d/a.txt"_s, {{u"market"_s, 2}}),
        doc(u"/d/b.txt"_s, {{u"market"_s, 7}, {u"REPORT"_s, 1}}),
        doc(u"/d/מסמך.txt"_s, {{u"market"_s, 4}}),
    };
    const QString db = test::writeDatabase(home.path(), u"Law"_s, spec);
    // Each hit is "path;document number|", where the number is the document's place in spec
    // (1-based), listed in chain order by falling count: b (7), then מסמך (4), then a (2).
    EXPECT_EQ(lookup(db, u"market"_s), u"/d/b.txt;2|/d/מסמך.txt;3|/d/a.txt;1|"_s);
    EXPECT_EQ(lookup(db, u"  Market "_s), lookup(db, u"market"_s));
    EXPECT_EQ(lookup(db, u"report"_s), u"/d/b.txt;2|"_s); // stored in capitals, asked in lower case
    // A prefix of a keyword matches nothing: the lookup compares whole words.
    EXPECT_EQ(lookup(db, u"marke"_s), u""_s);
    EXPECT_EQ(mdlStrings::GetWordDocuments(db, u"market"_s, -1, -1, 0, 0), u"/d/b.txt|/d/מסמך.txt|/d/a.txt|"_s);

    const QList<WordHit> hits = lookupWordHits(db, u"market"_s, {}, -1);
    ASSERT_EQ(hits.size(), 3);
    // The second hit in chain order is the Hebrew path, document 3.
    EXPECT_EQ(hits[1], (WordHit{3, u"/d/מסמך.txt"_s}));
}

TEST(LookupWord, EmptyArgumentsOpenNothing)
{
    test::TempHome home;
    QDir().mkpath(home.path() + u"/Empty"_s);
    const QString db = home.path() + u"/Empty/Empty.dta"_s;
    // An empty database path or a blank word returns "" before anything is opened, so the folder
    // is still empty afterwards.
    EXPECT_EQ(lookup(u""_s, u"market"_s), u""_s);
    EXPECT_EQ(lookup(db, u""_s), u""_s);
    EXPECT_EQ(lookup(db, u"   "_s), u""_s);
    EXPECT_TRUE(QDir(home.path() + u"/Empty"_s).isEmpty());
    // A real lookup reads the four files as empty, and creates none of them.
    EXPECT_EQ(lookup(db, u"market"_s), u""_s);
    // After a real lookup on the missing database, none of the four member files exists.
    for (const char *ext : {"DNF", "pth", "wrd", "dta"})
        EXPECT_FALSE(QFileInfo::exists(home.path() + u"/Empty/Empty."_s + QLatin1StringView(ext))) << ext;
}

TEST(LookupWord, RetriesWithoutEsOrS)
{
    test::TempHome home;
    test::TestDatabase spec;
    // "glass" is stored as the keyword "glas", so only the second retry, after dropping "es" and
    // then "s", finds it.
    spec.documents = {doc(u"/box"_s, {{u"box"_s, 1}}), doc(u"/bu"_s, {{u"bu"_s, 1}}), doc(u"/i"_s, {{u"i"_s, 1}}),
                      doc(u"/glass"_s, {{u"glas"_s, 1}})};
    const QString db = test::writeDatabase(home.path(), u"Plural"_s, spec);
    const struct {
        QString query;
        QString hits;
    } cases[] = {
        {u"boxes"_s, u"/box;1|"_s},
        {u"BOXES"_s, u""_s}, // "es" and "s" are compared in lower case
        {u"bus"_s, u"/bu;2|"_s},
        {u"is"_s, u""_s},    // two characters: never retried
        {u"glasses"_s, u"/glass;4|"_s}, // glass (nothing), glas
        {u"boxess"_s, u"/box;1|"_s},    // boxes, then box
        {u"bu s"_s, u"/bu;2|"_s},       // the retried word is trimmed
        {u"boxesx"_s, u""_s},
    };
    for (const auto &c : cases)
        EXPECT_EQ(lookup(db, c.query), c.hits) << c.query.toStdString();

    // When "box" finds nothing too, "boxes" is tried as "boxe".
    test::TestDatabase other;
    other.documents = {doc(u"/boxe"_s, {{u"boxe"_s, 1}})};
    // Dropping "es" gives "box", which this database lacks, so dropping only "s" gives "boxe",
    // which it has.
    EXPECT_EQ(lookup(test::writeDatabase(home.path(), u"Boxe"_s, other), u"boxes"_s), u"/boxe;1|"_s);
}

TEST(LookupWord, MaximumAppliesToTheWordItselfAfterFiltering)
{
    test::TempHome home;
    test::TestDatabase spec;
    for (int i = 1; i <= 25; ++i)
        spec.documents.append({.path = u"/d"_s + QString::number(i),
                               .keywords = {{u"stock"_s, double(100 - i)}},
                               .categoryId = double(i % 2)});
    const QString db = test::writeDatabase(home.path(), u"Max"_s, spec);

    QString firstTen;
    for (int i = 1; i <= 10; ++i)
        firstTen += u"/d"_s + QString::number(i) + u';' + QString::number(i) + u'|';
    // Counts fall as i rises (99 down to 75), so the chain runs d1 to d25, and a maximum of 10
    // keeps d1 to d10.
    EXPECT_EQ(lookup(db, u"stock"_s, 10), firstTen);
    // The maximum binds only the word as asked; the hits found through the retry "stock" are all
    // 25.
    EXPECT_EQ(lookupWordHits(db, u"stocks"_s, {}, 10).size(), 25); // the retry returns all
    for (double all : {-1.0, 0.0, 2.5, 1e300})
        EXPECT_EQ(lookupWordHits(db, u"stock"_s, {}, all).size(), 25) << all;
    EXPECT_EQ(lookupWordHits(db, u"stock"_s, {}, 1).size(), 1);

    // Documents that the filter skips do not count.
    const QList<WordHit> odd = lookupWordHits(db, u"stock"_s, {.categoryId = 1}, 3);
    ASSERT_EQ(odd.size(), 3);
    EXPECT_EQ(odd[2].documentNumber, 5);
}

TEST(LookupWord, CategorySourceAndDateFilter)
{
    test::TempHome home;
    const double day = 38000; // 15:00 on that day is day + 0.625
    test::TestDatabase spec;
    spec.documents = {
        {.path = u"/a"_s, .keywords = {{u"tax"_s, 5}}, .categoryId = 2, .sourceId = 1, .date = day - 1},
        {.path = u"/b"_s, .keywords = {{u"tax"_s, 4}}, .categoryId = 0, .sourceId = 1, .date = day},
        {.path = u"/c"_s, .keywords = {{u"tax"_s, 3}}, .categoryId = 2, .sourceId = 2, .date = day + 0.625},
        {.path = u"/d"_s, .keywords = {{u"tax"_s, 2}}, .categoryId = 0, .sourceId = 0, .date = 0},
    };
    const QString db = test::writeDatabase(home.path(), u"Filter"_s, spec);
    // A date test applies only when both bounds are given, and both bounds are included: the day-1
    // start and the day end take in /a and /b, and 15:00 (day + 0.625) lies past an end of day + 0
    // but inside day + 0.99.
    const struct {
        const char *name;
        SearchFilter filter;
        QString hits;
    } cases[] = {
        {"no filter", {}, u"/a;1|/b;2|/c;3|/d;4|"_s},
        {"category 2", {.categoryId = 2}, u"/a;1|/c;3|"_s},
        {"category 0 keeps the uncategorised", {.categoryId = 0}, u"/b;2|/d;4|"_s},
        {"source 1", {.sourceId = 1}, u"/a;1|/b;2|"_s},
        {"category and source", {.categoryId = 2, .sourceId = 2}, u"/c;3|"_s},
        {"range, bounds included", {.dateFrom = day - 1, .dateTo = day}, u"/a;1|/b;2|"_s},
        {"15:00 lies after the day at 00:00", {.dateFrom = day, .dateTo = day}, u"/b;2|"_s},
        {"whole day", {.dateFrom = day, .dateTo = day + 0.99}, u"/b;2|/c;3|"_s},
        {"only a start date: no date test", {.dateFrom = day + 5}, u"/a;1|/b;2|/c;3|/d;4|"_s},
        {"only an end date: no date test", {.dateTo = day - 5}, u"/a;1|/b;2|/c;3|/d;4|"_s},
        {"nothing passes", {.categoryId = 7}, u""_s},
    };
    for (const auto &c : cases)
        EXPECT_EQ(filtered(db, u"tax"_s, c.filter), c.hits) << c.name;
}

TEST(LookupWord, DocumentsWithoutInformationRecordsPassAsUncategorised)
{
    test::TempHome home;
    test::TestDatabase spec;
    spec.documents = {doc(u"/a"_s, {{u"tax"_s, 1}})};
    // Without information records every document counts as category 0, so only the category 0
    // filter lets /a through.
    spec.writeInfo = false; // as the sample database
    const QString db = test::writeDatabase(home.path(), u"Sample"_s, spec);
    EXPECT_EQ(filtered(db, u"tax"_s, {.categoryId = 0}), u"/a;1|"_s);
    EXPECT_EQ(filtered(db, u"tax"_s, {.categoryId = 1}), u""_s);
}

TEST(LookupWord, EachDocumentOnce)
{
    test::TempHome home;
    test::TestDatabase spec;
    // A word and its folded plural give a document two postings in one chain.
    spec.documents = {doc(u"/a"_s, {{u"cat"_s, 3}, {u"cat"_s, 1}}), doc(u"/b"_s, {{u"cat"_s, 2}})};
    const QString db = test::writeDatabase(home.path(), u"Twice"_s, spec);
    // Document a has two postings in the chain but is listed once, under its first place.
    EXPECT_EQ(lookup(db, u"cat"_s), u"/a;1|/b;2|"_s);
    // The posting counts keep both of a's postings (3 and 1), unlike the hit list.
    EXPECT_EQ(mdlStrings::GetWordPostings(db, u"cat"_s), u"3|2|1|"_s);
}

TEST(LookupWord, LongKeywordsAreComparedOnWhatTheFieldHolds)
{
    test::TempHome home;
    test::TestDatabase spec;
    // The keyword field holds 20 characters, so both words are stored as the same 20 letters in
    // two separate records.
    spec.documents = {doc(u"/a"_s, {{u"internationalisations"_s, 1}}),    // 21 letters
                      doc(u"/b"_s, {{u"internationalisationz"_s, 1}})};  // same first 20: a second record
    const QString db = test::writeDatabase(home.path(), u"Long"_s, spec);
    EXPECT_EQ(lookup(db, u"internationalisations"_s), u"/a;1|"_s); // the first of the two wins
    EXPECT_EQ(lookup(db, u"INTERNATIONALISATIONS"_s), u"/a;1|"_s);
    EXPECT_EQ(lookup(db, u"internationalisation"_s), u"/a;1|"_s);
    // Only the first 20 characters are compared, so three extra letters still reach record 1.
    EXPECT_EQ(mdlStrings::GetWordPostingList(db, u"internationalisationzzz"_s), u"1|"_s);
    // A very long query costs no more than a short one, and still retries.
    EXPECT_EQ(lookup(db, u"internationalisation"_s + QString(100000, u's')), u"/a;1|"_s);
}

TEST(LookupWord, DamagedChainsEnd)
{
    test::TempHome home;
    test::TestDatabase spec;
    spec.documents = {doc(u"/a"_s, {{u"tax"_s, 3}}), doc(u"/b"_s, {{u"tax"_s, 2}}), doc(u"/c"_s, {{u"tax"_s, 1}})};
    const QString db = test::writeDatabase(home.path(), u"Broken"_s, spec);
    RecordFile dta = dbfiles::recordFile(db, Member::Dta);
    ASSERT_TRUE(dta.open(RecordFile::Access::ReadWrite).isOk());
    // Saved so the chain can be put back after the damage cases.
    const PostingRecord last = dta.read<PostingRecord>(3);

    const struct {
        const char *name;
        PostingRecord third;
        QString hits;
    } cases[] = {
        {"cycle back to the first", {1, 1, 3, 1, 0}, u"/a;1|/b;2|/c;3|"_s},
        {"no last flag, next 0", {1, 1, 3, 0, 0}, u"/a;1|/b;2|/c;3|"_s},
        {"next past the end", {1, 1, 3, 50, 0}, u"/a;1|/b;2|/c;3|"_s},
        {"document without a path record", {1, 1, 9, 0, -1}, u"/a;1|/b;2|"_s},
        {"document number 0", {1, 1, 0, 0, -1}, u"/a;1|/b;2|"_s},
    };
    for (const auto &c : cases) {
        ASSERT_TRUE(dta.writeRecord(3, c.third).isOk());
        // Damage the stamp's print cannot see, in the middle of a large file.
        test::stampAsItIs(db);
        EXPECT_EQ(lookup(db, u"tax"_s), c.hits) << c.name;
        // The record walk lists postings 1, 2 and 3 once in every case: the damaged link adds no
        // loop and no extra record.
        EXPECT_EQ(mdlStrings::GetWordPostingList(db, u"tax"_s), u"1|2|3|"_s) << c.name;
    }
    ASSERT_TRUE(dta.writeRecord(3, last).isOk());

    // A keyword whose first posting is out of range has an empty chain.
    RecordFile wrd = dbfiles::recordFile(db, Member::Wrd);
    ASSERT_TRUE(wrd.open(RecordFile::Access::ReadWrite).isOk());
    // The keyword's first posting is 0, which is out of range, so its chain is empty and both
    // listings return "".
    ASSERT_TRUE(wrd.writeRecord(1, WordRecord{1, u"tax"_s, 0}).isOk());
    EXPECT_EQ(lookup(db, u"tax"_s), u""_s);
    EXPECT_EQ(mdlStrings::GetWordPostings(db, u"tax"_s), u""_s);

    // Truncated files: a short read ends the file.
    test::setMemberBytes(db, Member::Wrd, QByteArray(20, 'x'));
    EXPECT_EQ(lookup(db, u"tax"_s), u""_s);
}

TEST(LookupWord, ChainListingsFollowRelinkedChains)
{
    test::TempHome home;
    test::TestDatabase spec;
    spec.documents = {doc(u"/a"_s, {{u"tax"_s, 5}, {u"fee"_s, 1}}), doc(u"/b"_s, {{u"tax"_s, 2}})};
    const QString db = test::writeDatabase(home.path(), u"Added"_s, spec);
    // As adding a document does: a new posting (record 4) enters between the
    // two postings of "tax" (records 1 and 2).
    RecordFile dta = dbfiles::recordFile(db, Member::Dta);
    ASSERT_TRUE(dta.open(RecordFile::Access::ReadWrite).isOk());
    ASSERT_TRUE(dta.writeRecord(4, PostingRecord{1, 3, 2, 2, 0}).isOk());
    // Record 1 now links to record 4, which links to record 2, so walking the chain visits 1, 4,
    // 2; the lookup still lists each document once.
    ASSERT_TRUE(dta.writeRecord(1, PostingRecord{1, 5, 1, 4, 0}).isOk());
    dta.close();
    test::stampAsItIs(db);
    EXPECT_EQ(mdlStrings::GetWordPostings(db, u"TAX"_s), u"5|3|2|"_s);
    EXPECT_EQ(mdlStrings::GetWordPostingList(db, u" tax "_s), u"1|4|2|"_s);
    // "fee" was written as the third posting, after tax's two, so its chain is record 3 alone.
    EXPECT_EQ(mdlStrings::GetWordPostingList(db, u"fee"_s), u"3|"_s);
    EXPECT_EQ(mdlStrings::GetWordPostings(db, u"none"_s), u""_s);
    EXPECT_EQ(lookup(db, u"tax"_s), u"/a;1|/b;2|"_s);
}

TEST(LookupWord, ManyScatteredHitsKeepChainOrderAndMaximum)
{
    test::TempHome home;
    test::TestDatabase spec;
    const int documents = 5000; // more than one batch of paths
    // Both 7919 and 5003 are prime and i stays below 5003, so no two documents share a count and
    // none gets 0; for example i = 1 gives 7919 − 5003 = 2916.
    const auto countOf = [](int i) { return double((i * 7919) % 5003); }; // all different
    for (int i = 1; i <= documents; ++i)
        spec.documents.append({.path = u"/docs/"_s + QString::number(i),
                               .keywords = {{u"tax"_s, countOf(i)}},
                               .categoryId = double(i % 3)});
    const QString db = test::writeDatabase(home.path(), u"Many"_s, spec);

    // The chain lists the documents by falling count.
    QList<int> chain;
    for (int i = 1; i <= documents; ++i)
        chain.append(i);
    // The expected chain order is by falling count, the order in which the builder links the
    // postings.
    std::sort(chain.begin(), chain.end(), [&](int a, int b) { return countOf(a) > countOf(b); });
    const auto expected = [&](int category, qsizetype most) {
        QString out;
        qsizetype n = 0;
        for (int i : chain)
            if ((category < 0 || i % 3 == category) && n++ < most)
                out += u"/docs/"_s + QString::number(i) + u';' + QString::number(i) + u'|';
        return out;
    };
    // All 5000 postings must be in the chain before the paths, read in several batches, are
    // compared.
    ASSERT_EQ(mdlStrings::GetWordPostings(db, u"tax"_s).count(u'|'), documents);
    EXPECT_EQ(lookup(db, u"tax"_s), expected(-1, documents));
    // A maximum of 4500 cuts the list partway through a later batch of paths, where chain order
    // must still hold.
    EXPECT_EQ(lookup(db, u"tax"_s, 4500), expected(-1, 4500));
    EXPECT_EQ(lookup(db, u"tax"_s, 3), expected(-1, 3));
    EXPECT_EQ(filtered(db, u"tax"_s, {.categoryId = 2}), expected(2, documents));
}
