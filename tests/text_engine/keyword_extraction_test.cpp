/*
 * Tests keyword extraction on fixed cases and against a word-by-word reference scan of random
 * text: ExtractKeywords, ExtractKeywords2, KeywordsFromFileName, GetTextKeywords and BlockList.
 * Lists come back as "|word;count|…", higher counts first and equal counts in the order met, at
 * most twenty entries for ExtractKeywords. Block lists are written in capitals and separated by
 * blanks.
 */
#include "text_engine/keyword_extraction.h"

#include "text_engine/block_list.h"

#include "literal_reference.h"
#include "random_text.h"

#include <gtest/gtest.h>

using namespace qiv;
using namespace Qt::StringLiterals;
using namespace qiv::mdlStrings;

namespace {

// Gives n distinct words, each followed by a blank: numbered(3) is "w1 w2 w3 ".
QString numbered(int n)
{
    QString text;
    for (int i = 1; i <= n; ++i)
        text += u"w"_s + QString::number(i) + u' ';
    return text;
}

} // namespace

TEST(ExtractKeywords, CountsTiesAndTheLastWord)
{
    struct Case { QString text; QString list; };
    const Case cases[] = {
        {u"apple banana apple "_s, u"|apple;2|banana;1|"_s},
        {u"apple banana"_s, u"|apple;1|"_s},              // the piece after the last blank is not taken
        {u"apple banana apple"_s, u"|apple;2|banana;1|"_s}, // ...but it is counted
        {u"Apple apple "_s, u"|Apple;2|"_s},
        {u"x x x "_s, u"|x;2|"_s},                          // the repeats share their blanks
        {u"x x "_s, u"|x;2|"_s},
        {u"b a b a "_s, u"|b;2|a;2|"_s},                    // equal counts keep the order met
        {u"books book books "_s, u"|book;3|book;1|"_s},
        {u"Dog's dog, dog. "_s, u"|Dog;2|"_s},
        {u" \"quoted\" words \"quoted\" "_s, u"|quoted;2|words;1|"_s},
        {u"\"quoted\" words \"quoted\" "_s, u"|\"quoted;1|words;1|quoted;1|"_s}, // no blank before the first
        {u"one\ntwo\nthree "_s, u"|onetwothree;1|"_s},     // a line feed is no separator
        {u"פרופ' כהן פרופסור "_s, u"|פרופסור;2|כהן;1|"_s},
        {u""_s, u"|"_s},
        {u"   "_s, u"|"_s},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ExtractKeywords(c.text, QString()), c.list) << c.text.toStdString();
}

TEST(ExtractKeywords, KeepsTheFirstTwentyOfEqualCount)
{
    QString expected = u"|"_s;
    for (int i = 1; i <= 20; ++i)
        expected += u"w"_s + QString::number(i) + u";1|"_s;
    // Twenty-one words of count one: w21, the last met, is dropped.
    EXPECT_EQ(ExtractKeywords(numbered(21), QString()), expected);
    // A later word with a higher count pushes out the weakest, the last met.
    const QString list = ExtractKeywords(numbered(20) + u"late late "_s, QString());
    // late, with count 2, goes first, and the rest keep their order.
    EXPECT_TRUE(list.startsWith(u"|late;2|w1;1|"_s));
    EXPECT_FALSE(list.contains(u"w20;"_s));
}

TEST(ExtractKeywords, BlockList)
{
    // Both spellings of book are blocked by the capital entry.
    EXPECT_EQ(ExtractKeywords(u"book Book pen "_s, u" BOOK "_s), u"|pen;1|"_s);
    // A lower-case entry blocks nothing, since the list is compared in capitals.
    EXPECT_EQ(ExtractKeywords(u"book Book pen "_s, u" book "_s), u"|book;2|pen;1|"_s);
    // The list's last word blocks as well as the others.
    EXPECT_EQ(ExtractKeywords(u"book pen the "_s, u" THE BOOK"_s), u"|pen;1|"_s);
    EXPECT_EQ(ExtractKeywords(u"של ספר של "_s, u" של"_s), u"|ספר;1|"_s);
    // A blocked spelling still counts for a word taken in another spelling.
    // The Kelvin sign lower-cases to "k" but stays itself in capitals.
    EXPECT_EQ(ExtractKeywords(u"kx \u212Ax kx y "_s, u" KX"_s), u"|\u212Ax;2|y;1|"_s);
}

TEST(BlockListTests, WholeEntriesAndTextOfTheList)
{
    // Keywords are blocked by whole entries; the screened captions by any
    // place in the list's text.
    const BlockList list(u" THE PARTY של"_s);
    const struct {
        QString word;
        bool entry, text;
    } cases[] = {
        { u"party"_s, true, true },
        { u"Party"_s, true, true },
        { u"art"_s, false, true },
        { u"he"_s, false, true },
        { u"e p"_s, false, true },
        { u"של"_s, true, true },
        { u"ש"_s, false, true },
        { u"parties"_s, false, false },
        { u"theparty"_s, false, false },
        { u"של "_s, false, false }, // the list's last blank is not its own
    };
    for (const auto &c : cases) {
        EXPECT_EQ(list.blocks(c.word), c.entry) << c.word.toStdString();
        EXPECT_EQ(list.holdsAsText(c.word), c.text) << c.word.toStdString();
    }
}

TEST(ExtractKeywords, CountsBeyondSixteenBits)
{
    QString text;
    for (int i = 0; i < 40000; ++i)
        text += u"cat dog "_s;
    // 40000 is above 32767, the top of a signed 16-bit count.
    EXPECT_EQ(ExtractKeywords(text, QString()), u"|cat;40000|dog;40000|"_s);
}

TEST(ExtractKeywords2, CountsOnlyTheLaterOccurrences)
{
    // The first a is not counted, so a has 1; b appears once and is left out.
    EXPECT_EQ(ExtractKeywords2(u"a b a "_s, 30, QString()), u"|a;1|"_s);
    // The second argument caps the entries: with 1, only c, at 2, is kept.
    EXPECT_EQ(ExtractKeywords2(u"c b c b c "_s, 1, QString()), u"|c;2|"_s);
    // The repeated abbreviation comes back as two other words, each with count one.
    EXPECT_EQ(ExtractKeywords2(u"ביהמ ביהמ "_s, 30, QString()), u"|בית;1|המשפט;1|"_s);
    // A cap of zero or below gives an empty list.
    EXPECT_EQ(ExtractKeywords2(u"a a "_s, 0, QString()), u"|"_s);
    EXPECT_EQ(ExtractKeywords2(u"a a "_s, -5, QString()), u"|"_s);
    EXPECT_EQ(ExtractKeywords2(u"a b a b "_s, 1e12, QString()), u"|a;1|b;1|"_s);
}

TEST(ExtractKeywords, SameAsTheWordByWordScan)
{
    const QString blockList = u" THE BOOK KX של"_s;
    test::RandomText random(4);
    for (int round = 0; round < 3000; ++round) {
        const QString text = random.keywordText(random.below(60));
        // Every third round runs with no block list.
        const QString bl = round % 3 == 0 ? QString() : blockList;
        ASSERT_EQ(ExtractKeywords(text, bl), reference::extractKeywords(text, bl, false, 20)) << text.toStdString();
        // A cap from 1 to 25, passed as the list length to the reference scan.
        const qint64 size = 1 + random.below(25);
        ASSERT_EQ(ExtractKeywords2(text, double(size), bl), reference::extractKeywords(text, bl, true, size))
            << text.toStdString();
    }
}

TEST(KeywordsFromFileName, PiecesOfThePath)
{
    struct Case { QString path; QString blockList; QString list; };
    const Case cases[] = {
        {u"C:/Law/court_ruling.txt"_s, {}, u"|Law;1|court;1|ruling;1|;1|;1|;1|"_s},
        {u"readme.txt"_s, {}, u"|;1|;1|"_s},
        {u"/home/dan/Law/Law.txt"_s, {}, u"|home;1|dan;1|Law;1|;1|;1|;1|"_s},
        {u"/home/dan/notes"_s, {}, u"|;1|;1|"_s},                 // no "." left: nothing is kept
        {u"/docs/a-b(c).txt"_s, {}, u"|docs;1|a;1|b;1|c;1|;1|;1|;1|;1|"_s},
        {u"/docs/The Report.txt"_s, u" THE"_s, u"|docs;1|Report;1|;1|;1|;1|"_s},
        {QStringView(u"/a/b\0c.txt", 10).toString(), {}, QStringView(u"|a;1|b\0c;1|;1|;1|;1|", 20).toString()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(KeywordsFromFileName(c.path, c.blockList), c.list) << c.path.toStdString();
}

TEST(GetTextKeywords, LatinWordsOfTheMarkup)
{
    // The hyphen splits words, and the list has no leading bar.
    EXPECT_EQ(mainMdl::GetTextKeywords(u"<p>well-known well </p>"_s, QString()), u"well;2|known;1|"_s);
    EXPECT_EQ(mainMdl::GetTextKeywords(u"<p>שלום 123 שלום </p>"_s, QString()), QString());
    EXPECT_EQ(mainMdl::GetTextKeywords(u"no tags at all "_s, QString()), QString());
    // A word that opens with a digit is dropped; Hebrew words and digits give nothing, and text
    // without tags gives an empty string.
    EXPECT_EQ(mainMdl::GetTextKeywords(u"<b>Zebra 9lives alpha </b>"_s, QString()), u"Zebra;1|alpha;1|"_s);
}
