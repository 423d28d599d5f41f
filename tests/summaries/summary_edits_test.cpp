/*
 * Tests the summary window's text helpers and its undo history by calling them on literal input
 * and comparing exact results. ExpandSentence takes the shown summary, a selection, the full
 * source and a ratio label, and either gives a wider summary or nullopt. FixExtraSpaces,
 * RearrangeByTopics, TopicWordList, CleanSummaryKeyword and SummaryMailUrl are each checked on one
 * or two inputs. UndoHistory is driven through setCurrent, record, undo and redo, including its
 * limit on kept states.
 */
#include "summaries/summary_edits.h"
#include "summaries/undo_history.h"

#include <QUrlQuery>

#include <gtest/gtest.h>

using namespace qiv;
using namespace qiv::summaries;
using namespace Qt::StringLiterals;

// GoogleTest uses this overload when it prints a failing QString comparison, so the text appears
// in quotes rather than as raw bytes.
static void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

TEST(ExpandSentence, WidensWithTheSourceAround)
{
    // Seven sentences, each ending in ". ", so the trailing piece after the last period is empty.
    const QString source = u"Alpha one. Bravo two. Charlie three. Delta four. Echo five. Foxtrot six. Golf seven. "_s;
    const QString level = u"Summary Ratio: 40%"_s;
    // Echo is the fifth source sentence, so its neighbours Delta and Foxtrot are added on either
    // side while the shown Alpha and Golf stay in place.
    EXPECT_EQ(ExpandSentence(u"Alpha one. Echo five. Golf seven. "_s, u" Echo "_s, source, level),
        u"Alpha one. Delta four. Echo five. Foxtrot six. Golf seven. "_s);
    // Near the end: the third source sentence is the empty piece, already "shown".
    EXPECT_EQ(ExpandSentence(u"Alpha one. Golf seven. "_s, u"Golf"_s, source, level),
        u"Alpha one. Foxtrot six. Golf seven. "_s);

    // Each input below must give nullopt; `why` names the case in the failure message.
    const struct {
        const char *why;
        QString text, selection, level;
    } nothing[] = {
        { "empty text", QString(), u"Echo"_s, level },
        { "level 100", u"Alpha one. Echo five. "_s, u"Echo"_s, u"Summary Ratio: 100%"_s },
        { "blank selection", u"Alpha one. Echo five. "_s, u"  "_s, level },
        { "first sentence", u"Alpha one. Echo five. "_s, u"Alpha"_s, level },
        { "no sentence holds it", u"Alpha one. Echo five. "_s, u"Zulu"_s, level },
        { "not in the source", u"Alpha one. Other text. "_s, u"Other"_s, level },
    };
    for (const auto &c : nothing)
        EXPECT_EQ(ExpandSentence(c.text, c.selection, source, c.level), std::nullopt) << c.why;
}

TEST(SummaryEdits, FixExtraSpaces)
{
    // Traced: the tab becomes a space, "\r\n\n" becomes "\r ", the double space becomes one, and
    // the dashed rule keeps its own line with a space before its newline and another after the
    // next one.
    EXPECT_EQ(
        FixExtraSpaces(u"a\tb\r\n\nc  d\n---------------------\ne"_s), u"a b\r c d \n---------------------\n e"_s);
    // Running the function again on its own output must change nothing.
    const QString once = FixExtraSpaces(u"x  y\n z"_s);
    EXPECT_EQ(FixExtraSpaces(once), once);
}

TEST(SummaryEdits, RearrangeByTopics)
{
    // Expected: "cat" and "dog" each become an upper-case heading over the sentences that hold
    // them, each sentence ending ". " and each group ending in a blank line. The repeated "cat"
    // gives one group, and "Birds fly" and "End" belong to no topic, so they are left out.
    const QString text = u"The cat sat. A dog ran. The cat ate. Birds fly. End"_s;
    // "the" is on the block list, "zebra" is not in the text, "" is no topic.
    EXPECT_EQ(RearrangeByTopics(text, { u"cat"_s, u""_s, u"the"_s, u"zebra"_s, u"DOG"_s, u"cat"_s }, u" THE "_s),
        u"CAT\nThe cat sat. The cat ate. \n\nDOG\nA dog ran. \n\n"_s);
    // The last piece is listed but never leaves the text; one piece left ends it.
    EXPECT_EQ(
        RearrangeByTopics(u"Cat one. Cat two"_s, { u"cat"_s, u"two"_s }, QString()), u"CAT\nCat one. Cat two. \n\n"_s);
    // A text with a single piece groups nothing and gives an empty string.
    EXPECT_EQ(RearrangeByTopics(u"Only one sentence"_s, { u"one"_s }, QString()), QString());
}

TEST(SummaryEdits, RearrangeLeavesOutTopicsFoundInTheBlockListText)
{
    const QString text = u"The cat sat. A dog ran. The cat ate. Birds fly. End"_s;
    const QString both = u"CAT\nThe cat sat. The cat ate. \n\nDOG\nA dog ran. \n\n"_s;
    const QString dogOnly = u"DOG\nA dog ran. \n\n"_s;
    const QString catOnly = u"CAT\nThe cat sat. The cat ate. \n\n"_s;
    // A topic is blocked when its upper-case form appears anywhere in the block-list text, even
    // inside a longer entry ("CATALOG", "HOTDOG"). The match is case-sensitive, so lower-case
    // entries block nothing.
    const struct {
        const char *why;
        QString blackListWords, grouped;
    } cases[] = {
        { "a whole entry", u" CAT"_s, dogOnly },
        { "a part of a longer entry", u" CATALOG"_s, dogOnly },
        { "the end of an entry", u" HOTDOG"_s, catOnly },
        { "entries in lower case are not the topic in capitals", u" cat dog"_s, both },
        { "no entry holds either", u" COAT DIG BIRDS"_s, both },
        { "an empty list", QString(), both },
    };
    for (const auto &c : cases)
        EXPECT_EQ(RearrangeByTopics(text, { u"cat"_s, u"dog"_s }, c.blackListWords), c.grouped) << c.why;
}

TEST(SummaryEdits, TopicWordsAndKeywordCleaning)
{
    // The expected list splits on punctuation, brackets and line ends, keeps only the first
    // "Hello", and has no "end".
    EXPECT_EQ(TopicWordList(u"Hello, world. (Hello) again\r\nthe end"_s),
        (QStringList { u"Hello"_s, u"world"_s, u"again"_s, u"the"_s }));
    // Commas and periods are removed, and the words are left with one space between them.
    EXPECT_EQ(CleanSummaryKeyword(u"alpha, beta."_s), u"alpha beta"_s);
    EXPECT_EQ(CleanSummaryKeyword(u"(a=b)"_s), u"ab"_s);
    // Input made only of stripped characters gives an empty string.
    EXPECT_EQ(CleanSummaryKeyword(u",.;|=)("_s), QString());
}

TEST(SummaryEdits, MailLinkKeepsEveryCharacter)
{
    // The body mixes characters that mean something in a URL query (&, =, %, ?, #, +), a CRLF and
    // non-Latin text, so every one of them must survive encoding.
    const QString body = u"Tom & Jerry = 100% fun?\r\nלילה טוב #1 + more"_s;
    const QUrl url = SummaryMailUrl(u"/docs/report.txt"_s, body);
    EXPECT_EQ(url.scheme(), u"mailto"_s);
    const QString encoded = url.toString(QUrl::FullyEncoded);
    EXPECT_FALSE(encoded.contains(u' ')) << encoded.toStdString();
    EXPECT_EQ(encoded.count(u'&'), 1) << "only the separator between subject and body";
    // Parsing in StrictMode also checks that the encoded string is a valid URL before the decoded
    // values are compared with the input.
    const QUrlQuery query(QUrl(encoded, QUrl::StrictMode));
    EXPECT_EQ(query.queryItemValue(u"subject"_s, QUrl::FullyDecoded), u"Document Summary: report.txt"_s);
    EXPECT_EQ(query.queryItemValue(u"body"_s, QUrl::FullyDecoded), body);
}

TEST(UndoHistory, RecordsUndoesAndRedoes)
{
    // setCurrent gives the state before any edit; with nothing recorded, undo has nowhere to go.
    UndoHistory h;
    h.setCurrent("built");
    EXPECT_EQ(h.undo(), std::nullopt);
    h.record("a");
    h.record("ab");
    // The position counts recorded edits after the base state: two records give 2.
    EXPECT_EQ(h.position(), 2);
    EXPECT_EQ(h.undo(), QByteArray("a"));
    EXPECT_EQ(h.undo(), QByteArray("built")) << "the state before the first edit, never an empty entry";
    EXPECT_EQ(h.undo(), std::nullopt);
    EXPECT_EQ(h.redo(), QByteArray("a"));
    h.record("ax"); // a new line of edits: "ab" can no longer come back
    EXPECT_EQ(h.redo(), std::nullopt);
    EXPECT_EQ(h.undo(), QByteArray("a"));
    EXPECT_EQ(h.redo(), QByteArray("ax"));
}

TEST(UndoHistory, KeepsTheNewest51States)
{
    UndoHistory h;
    // There is no setCurrent here, so the 60 records alone fill the history.
    for (int i = 1; i <= 60; ++i)
        h.record(QByteArray::number(i));
    // With 51 states kept, records 10 to 60 remain: "10" is entry 0, "60" is entry 50, and the
    // position points at the newest.
    EXPECT_EQ(h.position(), 50);
    EXPECT_EQ(h.entry(50), "60");
    EXPECT_EQ(h.entry(0), "10");
    EXPECT_EQ(h.redo(), std::nullopt);
    int steps = 0;
    while (h.undo())
        ++steps;
    // Undo walks from entry 50 back to entry 0, which takes exactly 50 steps.
    EXPECT_EQ(steps, 50);
}
