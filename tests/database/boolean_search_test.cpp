// The boolean lookup: AND, OR and NOT pairs, plural repeats, the addition count and entries matched by number.
#include "database/boolean_search.h"
#include "support/temp_home.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

#include <tuple>

using namespace qiv;
using namespace Qt::StringLiterals;

static void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

QString search(const QString &db, const QString &query, double maxCount = -1, SearchFilter f = {})
{
    return mdlStrings::BooleanSearch(db, query, f.categoryId, f.sourceId, f.dateFrom, f.dateTo, QString(), maxCount);
}

// Documents 1 to 6; a word's postings stand in count order, highest first.
//   cats: 1 2 3 4      dogs: 4 3 5 (by count)      mice: 6      or: 4
QString animals(const test::TempHome &home)
{
    test::TestDatabase spec;
    spec.documents = {
        { .path = u"/d/1.txt"_s, .keywords = { { u"cats"_s, 9 } }, .categoryId = 1 },
        { .path = u"/d/2.txt"_s, .keywords = { { u"cats"_s, 8 } }, .categoryId = 2 },
        { .path = u"/d/3.txt"_s, .keywords = { { u"cats"_s, 7 }, { u"dogs"_s, 2 } }, .categoryId = 1 },
        { .path = u"/d/4.txt"_s, .keywords = { { u"cats"_s, 6 }, { u"dogs"_s, 5 }, { u"or"_s, 1 } }, .categoryId = 2 },
        { .path = u"/d/5.txt"_s, .keywords = { { u"dogs"_s, 1 } }, .categoryId = 1 },
        { .path = u"/d/6.txt"_s, .keywords = { { u"mice"_s, 1 } }, .categoryId = 1 },
    };
    return test::writeDatabase(home.path(), u"Animals"_s, spec);
}

} // namespace

TEST(BooleanSearch, OperatorsCombineTheRunningResult)
{
    test::TempHome home;
    const QString db = animals(home);
    const struct {
        QString query;
        QString hits;
    } cases[] = {
        { u"cats"_s, u"/d/1.txt;1|/d/2.txt;2|/d/3.txt;3|/d/4.txt;4|"_s },
        { u"cats dogs"_s, u"/d/4.txt;4|/d/3.txt;3|"_s }, // AND keeps the order of the dogs' postings
        { u"cats AND dogs"_s, u"/d/4.txt;4|/d/3.txt;3|"_s },
        { u"dogs or mice"_s, u"/d/4.txt;4|/d/3.txt;3|/d/5.txt;5|/d/6.txt;6|"_s },
        { u"cats or dogs"_s, u"/d/1.txt;1|/d/2.txt;2|/d/3.txt;3|/d/4.txt;4|/d/5.txt;5|"_s },
        { u"cats not dogs"_s, u"/d/1.txt;1|/d/2.txt;2|"_s },
        { u"dogs not cats"_s, u"/d/5.txt;5|"_s }, // the last entry goes too
        { u"cats not cats"_s, u""_s },
        { u"cats dogs or mice"_s, u"/d/4.txt;4|/d/3.txt;3|/d/6.txt;6|"_s },
        { u"cats and or dogs"_s, u"/d/4.txt;4|"_s }, // "or" after AND is a keyword: cats AND or AND dogs
        { u"  cats   dogs "_s, u"/d/4.txt;4|/d/3.txt;3|"_s }, // empty words are ignored
        { u"lions dogs"_s, u""_s }, // a first word in no document: AND keeps nothing
        { u"lions or dogs"_s, u"/d/4.txt;4|/d/3.txt;3|/d/5.txt;5|"_s },
        // An operator with no word after it is dropped.
        { u"cats and"_s, u"/d/1.txt;1|/d/2.txt;2|/d/3.txt;3|/d/4.txt;4|"_s },
        { u"cats NOT"_s, u"/d/1.txt;1|/d/2.txt;2|/d/3.txt;3|/d/4.txt;4|"_s },
        // OR and NOT with a word that finds nothing keep the result as it was.
        { u"cats OR zebra"_s, u"/d/1.txt;1|/d/2.txt;2|/d/3.txt;3|/d/4.txt;4|"_s },
        { u"cats NOT zebra"_s, u"/d/1.txt;1|/d/2.txt;2|/d/3.txt;3|/d/4.txt;4|"_s },
        { u"cats and zebra"_s, u""_s },
    };
    for (const auto &c : cases)
        EXPECT_EQ(search(db, c.query), c.hits) << c.query.toStdString();
    EXPECT_EQ(search(QString(), u"cats"_s), u""_s);
    EXPECT_EQ(search(db, u""_s), u""_s);
    EXPECT_EQ(search(db, u"   "_s), u""_s);
}

TEST(BooleanSearch, FilterAppliesToEveryWord)
{
    test::TempHome home;
    const QString db = animals(home);
    const SearchFilter category2 { .categoryId = 2 };
    EXPECT_EQ(search(db, u"cats dogs"_s, -1, category2), u"/d/4.txt;4|"_s);
    EXPECT_EQ(search(db, u"cats or dogs"_s, -1, category2), u"/d/2.txt;2|/d/4.txt;4|"_s);
    // dogs has documents, but none in category 2 beside cats': NOT cuts 4 only.
    EXPECT_EQ(search(db, u"cats not dogs"_s, -1, category2), u"/d/2.txt;2|"_s);
    // mice has no document in category 2: the OR pair leaves the result alone.
    EXPECT_EQ(search(db, u"cats or mice"_s, -1, category2), u"/d/2.txt;2|/d/4.txt;4|"_s);
}

TEST(BooleanSearch, AdditionCountStopsOnlyTheStepThatReachesTheMaximum)
{
    test::TempHome home;
    const QString db = animals(home);
    const struct {
        QString query;
        double maxCount;
        QString hits;
    } cases[] = {
        { u"cats"_s, 1, u"/d/1.txt;1|/d/2.txt;2|/d/3.txt;3|/d/4.txt;4|"_s }, // the first word is never limited
        { u"cats dogs"_s, 1, u"/d/4.txt;4|"_s },
        { u"cats or dogs"_s, 1, u"/d/1.txt;1|/d/2.txt;2|/d/3.txt;3|/d/4.txt;4|/d/5.txt;5|"_s },
        { u"mice or dogs"_s, 2, u"/d/6.txt;6|/d/4.txt;4|/d/3.txt;3|"_s },
        // The count reached 2 in the dogs step; the cats step adds without limit.
        { u"mice or dogs or cats"_s, 2, u"/d/6.txt;6|/d/4.txt;4|/d/3.txt;3|/d/1.txt;1|/d/2.txt;2|"_s },
        { u"mice or dogs or cats"_s, 3, u"/d/6.txt;6|/d/4.txt;4|/d/3.txt;3|/d/5.txt;5|/d/1.txt;1|/d/2.txt;2|"_s },
        { u"mice or dogs"_s, 0, u"/d/6.txt;6|/d/4.txt;4|/d/3.txt;3|/d/5.txt;5|"_s },
        { u"mice or dogs"_s, 1.5, u"/d/6.txt;6|/d/4.txt;4|/d/3.txt;3|/d/5.txt;5|"_s },
        { u"cats not dogs"_s, 1, u"/d/1.txt;1|/d/2.txt;2|"_s }, // NOT takes no part
    };
    for (const auto &c : cases)
        EXPECT_EQ(search(db, c.query, c.maxCount), c.hits) << c.query.toStdString() << " max " << c.maxCount;
}

// Whether the maximum left out a document the search would have listed: the
// window says so in its caption. The lists are the ones above.
TEST(BooleanSearch, TellsWhenTheMaximumCutTheList)
{
    test::TempHome home;
    const QString db = animals(home);
    const struct {
        QString query;
        double maxCount;
        qsizetype hits;
        bool cut;
    } cases[] = {
        { u"cats"_s, 1, 4, false }, // the first word is never limited
        { u"cats dogs"_s, 1, 1, true }, // 3 holds dogs too
        { u"cats dogs"_s, 2, 2, false }, // exactly as many as the maximum
        { u"cats or dogs"_s, 1, 5, false },
        { u"mice or dogs"_s, 2, 3, true }, // 5 left out
        { u"mice or dogs"_s, 3, 4, false },
        { u"mice or dogs or cats"_s, 2, 5, true }, // the cats step adds without limit; 5 stays out
        { u"mice or dogs"_s, 0, 4, false },
        { u"cats not dogs"_s, 1, 2, false },
    };
    for (const auto &c : cases) {
        bool cut = !c.cut;
        EXPECT_EQ(booleanSearchHits(db, c.query, {}, c.maxCount, nullptr, &cut).size(), c.hits)
            << c.query.toStdString();
        EXPECT_EQ(cut, c.cut) << c.query.toStdString() << " max " << c.maxCount;
    }
    for (const auto &[maxCount, hits, cut] :
        { std::tuple { 3.0, 3, true }, std::tuple { 4.0, 4, false }, std::tuple { -1.0, 4, false } }) {
        bool wasCut = !cut;
        EXPECT_EQ(lookupWordHits(db, u"cats"_s, {}, maxCount, nullptr, &wasCut).size(), hits) << maxCount;
        EXPECT_EQ(wasCut, cut) << "cats max " << maxCount;
    }
}

TEST(BooleanSearch, PluralRepeats)
{
    test::TempHome home;
    test::TestDatabase spec;
    spec.documents = {
        { .path = u"/1"_s, .keywords = { { u"box"_s, 1 }, { u"fox"_s, 1 } } },
        { .path = u"/2"_s, .keywords = { { u"box"_s, 1 }, { u"cat"_s, 1 } } },
        { .path = u"/3"_s, .keywords = { { u"boxe"_s, 1 } } },
    };
    const QString db = test::writeDatabase(home.path(), u"Plural"_s, spec);
    const struct {
        QString query;
        QString hits;
    } cases[] = {
        { u"boxes"_s, u"/1;1|/2;2|"_s }, // BOXES, then BOX
        { u"boxes foxes"_s, u"/1;1|"_s }, // the pair is repeated with fox
        { u"boxes or cats"_s, u"/1;1|/2;2|"_s }, { u"boxes not cats"_s, u"/1;1|"_s },
        { u"boxes and CATS"_s, u"/2;2|"_s }, { u"boxes and boxess"_s, u"/1;1|/2;2|"_s }, // boxess, boxes, then box
        { u"boxes and goes"_s, u""_s }, { u"boxes and is"_s, u""_s }, // two characters: no repeat
    };
    for (const auto &c : cases)
        EXPECT_EQ(search(db, c.query), c.hits) << c.query.toStdString();

    // A very long word shortens one letter at a time and costs no more than a short one.
    EXPECT_EQ(search(db, u"box"_s + QString(100000, u's') + u" and fox"_s + QString(100000, u'S')), u"/1;1|"_s);

    // The first word is in capitals, so the single-word lookup's own lower-case
    // retries do not apply: BOXES drops "ES" whole and boxe is never tried.
    test::TestDatabase onlyBoxe;
    onlyBoxe.documents = { { .path = u"/b"_s, .keywords = { { u"boxe"_s, 1 } } } };
    EXPECT_EQ(search(test::writeDatabase(home.path(), u"Boxe"_s, onlyBoxe), u"boxes"_s), u""_s);
}

TEST(BooleanSearch, EntriesAreMatchedByDocumentNumber)
{
    test::TempHome home;
    test::TestDatabase spec;
    // "/a/notes.txt;" stands inside the entry of "/home/a/notes.txt".
    spec.documents = {
        { .path = u"/home/a/notes.txt"_s, .keywords = { { u"tax"_s, 2 } } },
        { .path = u"/a/notes.txt"_s, .keywords = { { u"tax"_s, 1 }, { u"law"_s, 1 } } },
        { .path = u"/b/x|y.txt"_s, .keywords = { { u"tax"_s, 1 }, { u"law"_s, 1 } } },
    };
    const QString db = test::writeDatabase(home.path(), u"Tails"_s, spec);
    EXPECT_EQ(search(db, u"tax not law"_s), u"/home/a/notes.txt;1|"_s);
    EXPECT_EQ(search(db, u"tax and law"_s), u"/a/notes.txt;2|/b/x|y.txt;3|"_s);
    EXPECT_EQ(search(db, u"law or tax"_s), u"/a/notes.txt;2|/b/x|y.txt;3|/home/a/notes.txt;1|"_s);
}
