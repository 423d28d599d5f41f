/*
 * Checks the Hebrew stemmer, the same-stem test and the word-similarity helpers it draws on. The
 * same-stem test is tried with prefixes, suffix groups, suffix variants and Hebrew stems, the last
 * through the program's own prefix table or a list given by the caller. The similarity tests cover
 * the suffix-variant check, the letter-position measure, and the search that picks similar
 * keywords from a list. All cases are fixed examples, so each expectation records the rules
 * exactly as they behave.
 */
#include "text_engine/stemming.h"

#include "database/app_state.h"
#include "text_engine/word_similarity.h"

#include <gtest/gtest.h>

using namespace qiv;
using namespace Qt::StringLiterals;
using namespace qiv::mdlStrings;

TEST(Stemming, StemHebrewWord)
{
    struct Case { QString word; QString stem; };
    // The rows show a final ה added to some short results, and even to a two-letter Latin word. A
    // longer Latin word is returned as it is, and an empty word stays empty.
    const Case cases[] = {
        {u"להתלבש"_s, u"לבש"_s}, {u"ספרים"_s, u"ספר"_s}, {u"בית"_s, u"ב"_s},
        {u"ילד"_s, u"לדה"_s},   {u"ab"_s, u"abה"_s},    {u"walk"_s, u"walk"_s},
        {u"מכונות"_s, u"מכנ"_s}, {u"תמר"_s, u"תמר"_s},  {u""_s, u""_s},
    };
    for (const Case &c : cases)
        EXPECT_EQ(StemHebrewWord(c.word), c.stem) << c.word.toStdString();
}

TEST(Stemming, IsSameStem)
{
    struct Case { QString a; QString b; bool same; };
    // Order matters in some rows. "walking" and "walked" share no accepted ending, and the Hebrew
    // rows with a leading letter pass one way but not the other.
    const Case cases[] = {
        {u"Walk"_s, u"walked"_s, true},
        {u"walking"_s, u"walked"_s, false},
        {u"happy"_s, u"unhappy"_s, true},       // a word prefix
        {u"unhappy"_s, u"happy"_s, true},
        {u"court"_s, u"court"_s, true},
        {u"friend"_s, u"friendship"_s, true},   // a suffix of each group
        {u"free"_s, u"freeman"_s, true},
        {u"hero"_s, u"heroic"_s, true},
        {u"home"_s, u"homeward"_s, true},
        {u"form"_s, u"formation"_s, true},
        {u"war"_s, u"warfare"_s, true},
        {u"make"_s, u"making"_s, true},          // a suffix variant
        {u"city"_s, u"cities"_s, true},
        {u"cities"_s, u"city"_s, true},          // the variant test runs both ways here
        {u"cat"_s, u"dog"_s, false},
        {u"cat"_s, u"catalogue"_s, false},
        {u"ספר"_s, u"ספרה"_s, true},             // Hebrew endings and beginnings
        {u"ספר"_s, u"הספר"_s, true},
        {u"בספר"_s, u"ספר"_s, true},
        {u"ספר"_s, u"בספר"_s, false},            // only "a is a beginning and b"
        {u"ספרים"_s, u"ספר"_s, true},            // same Hebrew stem
    };
    // The prefix list is an argument; these rows use the program's table, whose prefixes make
    // "happy" and "unhappy" match.
    for (const Case &c : cases)
        EXPECT_EQ(IsSameStem(c.a, c.b, mainMdl::PrefixTable()), c.same) << c.a.toStdString() << " / " << c.b.toStdString();
    // The prefixes come from the caller's table.
    EXPECT_FALSE(IsSameStem(u"happy"_s, u"unhappy"_s, QStringList{u"dis"_s}));
    // Any string in the list acts as a prefix, even one that is no real word part.
    EXPECT_TRUE(IsSameStem(u"happy"_s, u"xxhappy"_s, QStringList{u"xx"_s}));
}

TEST(WordSimilarity, SuffixVariants)
{
    using mainMdl::IsSuffixVariant;
    // Only the first argument may be the base form: with the plural first the test fails. Case is
    // ignored.
    EXPECT_TRUE(IsSuffixVariant(u"city"_s, u"cities"_s));
    EXPECT_FALSE(IsSuffixVariant(u"cities"_s, u"city"_s));
    EXPECT_TRUE(IsSuffixVariant(u"CITY"_s, u"Cities"_s));
    EXPECT_TRUE(IsSuffixVariant(u"economy"_s, u"economist"_s));
    EXPECT_TRUE(IsSuffixVariant(u"harmony"_s, u"harmonization"_s));
    EXPECT_TRUE(IsSuffixVariant(u"finance"_s, u"financial"_s));
    EXPECT_TRUE(IsSuffixVariant(u"reduce"_s, u"reduction"_s));
    EXPECT_TRUE(IsSuffixVariant(u"relate"_s, u"relation"_s));
    // An ordinary "-ing" ending is not one of the accepted variants.
    EXPECT_FALSE(IsSuffixVariant(u"walk"_s, u"walking"_s));
    // An empty base never matches, even against a bare ending.
    EXPECT_FALSE(IsSuffixVariant(QString(), u"ies"_s));
}

TEST(WordSimilarity, Measure)
{
    using mainMdl::WordSimilarity;
    // The measure is given by example. Five-letter pairs score in fifths (0.8 and 0.4), and the
    // four-letter Hebrew pair scores 0.75. A capital first letter in the second word gives 0, and
    // so do two empty words.
    EXPECT_DOUBLE_EQ(WordSimilarity(u"house"_s, u"horse"_s), 0.8);
    EXPECT_DOUBLE_EQ(WordSimilarity(u"house"_s, u"Horse"_s), 0);
    EXPECT_DOUBLE_EQ(WordSimilarity(u"house"_s, u"hot"_s), 0.4);
    EXPECT_DOUBLE_EQ(WordSimilarity(u"house"_s, u"hoUSE"_s), 1);
    EXPECT_DOUBLE_EQ(WordSimilarity(u""_s, u""_s), 0);
    EXPECT_DOUBLE_EQ(WordSimilarity(u"h"_s, u"h"_s), 1);
    EXPECT_DOUBLE_EQ(WordSimilarity(u"h"_s, u"ho"_s), 0);
    EXPECT_DOUBLE_EQ(WordSimilarity(u"שלום"_s, u"שלוה"_s), 0.75);
}

TEST(WordSimilarity, FindSimilarWordsTakesFiveRoundsOfTheBest)
{
    using mainMdl::FindSimilarWords;
    // Seven candidates with different scores against "house", to test both the order of choice and
    // the limit of five.
    const QStringList keywords = {u"hotel"_s, u"horse"_s, u"houses"_s, u"host"_s, u"hour"_s, u"hole"_s, u"apple"_s};
    // 1, 0.8, 0.6, then the three of 0.4 with the later ones first; hotel does not fit.
    EXPECT_EQ(FindSimilarWords(u"house"_s, keywords), u"houses horse hour hole host "_s);
    // An item inside one already chosen is never chosen, nor a repeated item.
    EXPECT_EQ(FindSimilarWords(u"house"_s, {u"houses"_s, u"house"_s, u"houses"_s}), u"houses "_s);
    // No candidate scores above zero, so nothing is chosen.
    EXPECT_EQ(FindSimilarWords(u"house"_s, {u"apple"_s, u"Horse"_s}), u""_s);
    // An empty keyword list gives an empty result.
    EXPECT_EQ(FindSimilarWords(u"house"_s, {}), u""_s);
}
