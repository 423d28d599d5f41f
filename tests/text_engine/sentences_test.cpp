/*
 * Checks punctuation normalising, sentence counting and lookup, choosing sentences that contain a
 * phrase, scoring where a keyword falls, and rewriting a search query into operator form. One
 * normaliser test compares it with a reference implementation over thousands of seeded random
 * texts. The other tests fix edge cases by example.
 */
#include "text_engine/boolean_query.h"
#include "text_engine/sentences.h"

#include "literal_reference.h"
#include "random_text.h"

#include <gtest/gtest.h>

using namespace qiv;
using namespace Qt::StringLiterals;
using namespace qiv::mdlStrings;

TEST(NormalizePunctuation, AbbreviationsStopsAndNumbers)
{
    struct Case { QString text; QString prepared; };
    // The rows show these rules. Titles such as "MR." and "mrs." lose their full stop, while "Mr."
    // keeps it. A stop after a number joins the next word. A blank is added after a stop or comma
    // that touches a letter. Runs of blanks shrink to one, and a final stop gets a trailing blank.
    const Case cases[] = {
        {u"Dear MR. Smith,we paid 3.5 now.Done"_s, u"Dear MR Smith, we paid 3.5 now. Done"_s},
        {u"End."_s, u"End. "_s},
        {u"in 1999. Then"_s, u"in 1999.Then"_s},
        {u"Mr. Brown and mrs. Green"_s, u"Mr. Brown and mrs Green"_s},
        {u"MR.S. and MR.. and 5.."_s, u"MRS and MR. and 5.. "_s},
        {u"a.   b,,  c"_s, u"a. b, , c"_s},
        {u"שלום.עולם"_s, u"שלום. עולם"_s},
        {u""_s, u""_s},
    };
    for (const Case &c : cases)
        EXPECT_EQ(NormalizePunctuation(c.text), c.prepared) << c.text.toStdString();
}

TEST(NormalizePunctuation, SameAsTheReplacementsInTurn)
{
    // Seed 7 gives the same texts on every run. ASSERT stops at the first mismatch, so one failing
    // text is reported instead of thousands.
    test::RandomText random(7);
    for (int round = 0; round < 5000; ++round) {
        const QString text = random.punctuationText(random.below(40));
        ASSERT_EQ(NormalizePunctuation(text), reference::normalizePunctuation(text)) << text.toStdString();
    }
}

TEST(Sentences, CountAndFind)
{
    EXPECT_EQ(SentenceCount(u"One. Two. Three."_s), 3);
    EXPECT_EQ(SentenceCount(u"  "_s), 0);
    EXPECT_EQ(SentenceCount(u""_s), 0);
    EXPECT_EQ(SentenceCount(u"no stop"_s), 1);
    // Empty sentences between stops count, but a trailing blank-only piece does not, so " a. . b.
    // " gives three.
    EXPECT_EQ(SentenceCount(u" a. . b. "_s), 3);
    // Sentence numbers start at 1, and 0 means not found. The lower-case "e" finding nothing shows
    // that the search is case-sensitive.
    EXPECT_EQ(FindSentenceIndex(u"A b. C d. E f"_s, u"E"_s), 3);
    EXPECT_EQ(FindSentenceIndex(u"A b. C d. E f"_s, u"e"_s), 0);
    EXPECT_EQ(FindSentenceIndex(u"A b. C d"_s, u"b. C"_s), 0); // a passage across a stop is in no sentence
    EXPECT_EQ(FindSentenceIndex(u""_s, u""_s), 0);
}

TEST(Sentences, SentencesContaining)
{
    const QString text = u"Red cat. Blue dog. Red dog. End"_s;
    EXPECT_EQ(SentencesContaining(text, u"red dog"_s), u"Red cat. Blue dog. Red dog. "_s);
    EXPECT_EQ(SentencesContaining(u"A cat. B"_s, u"cat"_s), u"A cat. "_s);
    EXPECT_EQ(SentencesContaining(u"A cat. B cat"_s, u"CAT"_s), u"A cat. "_s); // the last piece is not examined
    // Too little: retried without "zebra", then without "unicorn", whose
    // last word (followed by a blank) every sentence matches.
    EXPECT_EQ(SentencesContaining(u"Red cat. Blue dog. End"_s, u"zebra unicorn cat"_s), u"Red cat. Blue dog. "_s);
    // With one word that no sentence holds there is nothing left to retry without, so the result
    // is empty.
    EXPECT_EQ(SentencesContaining(u"Red cat. Blue dog. End"_s, u"zebra"_s), QString());
    EXPECT_EQ(SentencesContaining(QString(), u"a b"_s), QString());
}

TEST(Sentences, MeanSentenceNumber)
{
    // "X" is found in sentences 1 and 3 with case ignored, so the mean is (1 + 3) / 2 = 2. No
    // match gives 0.
    EXPECT_DOUBLE_EQ(MeanSentenceNumber(u"a x. b. c x. d"_s, u"X"_s), 2);
    EXPECT_DOUBLE_EQ(MeanSentenceNumber(u"a x. b. c x. d"_s, u"zebra"_s), 0);
    EXPECT_DOUBLE_EQ(MeanSentenceNumber(u"x.  . x"_s, u" "_s), 0); // the blank sentence does not count
    EXPECT_DOUBLE_EQ(MeanSentenceNumber(u"שלום. עולם. שלום"_s, u"שלום"_s), 2);
    // With "x" only in sentence 3 of three, the result is 3.
    EXPECT_DOUBLE_EQ(KeywordSentenceShare(u"a. b. c x"_s, u"x"_s), 3);
}

TEST(NormalizeBooleanQuery, OperatorForm)
{
    struct Case { QString query; QString form; };
    // Every word before an operator is upper-cased. A blank with no operator becomes AND, and the
    // word after OR or NOT stays as typed. A non-empty result ends with a blank. Two blanks make
    // an empty word, hence AND twice in "a  b".
    const Case cases[] = {
        {u"cats dogs OR mice"_s, u"CATS AND DOGS OR mice "_s},
        {u"a not b"_s, u"A NOT b "_s},
        {u"cats and"_s, u"CATS "_s},          // a trailing operator is dropped
        {u"cats dogs OR"_s, u"CATS AND DOGS "_s},
        {u"cats"_s, u"CATS "_s},
        {u"a  b"_s, u"A AND  AND B "_s},
        {u""_s, u""_s},
    };
    for (const Case &c : cases)
        EXPECT_EQ(NormalizeBooleanQuery(c.query), c.form) << c.query.toStdString();
}
