/*
 * Tests the text side of the summaries: turning a scroll-bar position into a percentage, building
 * window titles, reading a document's text by its file suffix, and assembling single, chained and
 * citation summaries. Each fixture test gets a temporary home, a default AppState and a
 * FixedRandomSource built from the values 0.1, 0.5 and 0.9. These are passed to every summary
 * call, so no run depends on real randomness. The expectations keep three outcomes apart: a failed
 * Result for an unreadable file, an empty string when a readable file has nothing to show, and
 * std::nullopt when the kind of file has no citations at all.
 */
#include "database/app_state.h"
#include "platform/random_source.h"
#include "summaries/summary_text.h"
#include "support/temp_home.h"

#include <gtest/gtest.h>

using namespace qiv;
using namespace qiv::summaries;
using namespace Qt::StringLiterals;

// Google Test uses this overload to print QString values in failure messages, so they appear as
// quoted text.
static void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

// Seven sentences, with a bare newline after the second. "judge" is in the 2nd and 5th sentences
// and "harbour" only in the 2nd.
const QString kStory = u"The court met early. The judge spoke about the harbour.\nRain fell on the town. "
                       u"A ship came in. The judge left. Night came. Everyone slept."_s;

class SummaryTextTest : public ::testing::Test {
protected:
    test::TempHome home;
    AppState state;
    // The same three values feed every summary call in a test, so repeated calls are comparable.
    FixedRandomSource random { { 0.1, 0.5, 0.9 } };
};

} // namespace

// The expected values round down: 5 of 300 is 1.67% and 299 of 300 is 99.67%, and the tests expect
// 1 and 99. A maximum of 0 gives 0 rather than a division by zero.
TEST(SummaryLevel, FromTheScrollBar)
{
    EXPECT_EQ(SummaryLevel(5, 300), 1);
    EXPECT_EQ(SummaryLevel(300, 300), 100);
    EXPECT_EQ(SummaryLevel(150, 300), 50);
    EXPECT_EQ(SummaryLevel(299, 300), 99);
    EXPECT_EQ(SummaryLevel(5, 0), 0);
    EXPECT_EQ(LevelLine(u"Summary Ratio"_s, 1), u"Summary Ratio: 1%"_s);
}

// The keyword loses its surrounding blanks. The source shrinks to the file name even when a folder
// name holds a dot, as in "a.b". With the Hebrew flag, QuickSummaryTitle translates only the first
// two parts and keeps "Source" in English.
TEST(SummaryTitles, KeywordTrimmedAndFileName)
{
    EXPECT_EQ(SummaryTitle(u" judge "_s, u"/docs/a.b/court.txt"_s),
        u"Summary - [Keyword: \"judge\"] - [Source: court.txt]"_s);
    EXPECT_EQ(CitationTitle(u"judge"_s, u"/d/court.txt"_s, false),
        u"Citation - [Keyword: \"judge\"] - [Source: court.txt]"_s);
    EXPECT_EQ(
        CitationTitle(u"judge"_s, u"/d/court.txt"_s, true), u"ציטוט - [מילת מפתח: \"judge\"] - [מקור: court.txt]"_s);
    EXPECT_EQ(QuickSummaryTitle(u"judge"_s, u"/d/court.txt"_s, true),
        u"סיכום - [מילת מפתח: \"judge\"] - [Source: court.txt]"_s);
}

TEST_F(SummaryTextTest, DocumentTextByKind)
{
    // Both CRLF and a bare LF become one blank, and a trailing blank is added, so
    // "one\r\ntwo\nthree" is expected as "one two three ".
    const QString txt = home.writeFile(u"a.txt"_s, "one\r\ntwo\nthree");
    const QString htm = home.writeFile(u"b.htm"_s, "<html><b>Bold</b> text</html>");
    const QString upper = home.writeFile(u"c.TXT"_s, "hidden");
    const QString pdf = home.writeFile(u"d.pdf"_s, "%PDF plain");
    EXPECT_EQ(DocumentTextByKind(txt).value(), u"one two three "_s);
    EXPECT_EQ(DocumentTextByKind(htm).value(), u" Bold text "_s); // the page's text, as a build reads it
    // The suffix check is case-sensitive: "c.TXT" is not read as text and yields an empty string,
    // not a failure.
    EXPECT_EQ(DocumentTextByKind(upper).value(), QString()) << "the kind is compared exactly";
    EXPECT_EQ(DocumentTextByKind(pdf).value(), QString());
    const Result<QString> missing = DocumentTextByKind(home.path() + u"/missing.txt"_s);
    ASSERT_FALSE(missing) << "a file that cannot be read is no empty text";
    EXPECT_EQ(missing.status().message(), u"it cannot be found"_s);
    // DocumentTextAsIs ignores the suffix and still appends the trailing blank.
    EXPECT_EQ(DocumentTextAsIs(pdf).value(), u"%PDF plain "_s);
}

TEST_F(SummaryTextTest, SingleSummaryAtFullLengthAndTheFallback)
{
    const QString txt = home.writeFile(u"story.txt"_s, kStory.toUtf8());
    // At level 100 every sentence is kept, and each one ends with " \r\n\r\n", which gives one
    // paragraph per sentence.
    const QString whole = SingleSummary(txt, u"judge"_s, 100, state, random).value();
    EXPECT_TRUE(whole.startsWith(u"The court met early. \r\n\r\nThe judge spoke"_s)) << whole.toStdString();
    EXPECT_TRUE(whole.contains(u"Everyone slept."_s));

    // A kind the window cannot read is summarised as it stands, without keyword.
    const QString pdf = home.writeFile(u"story.pdf"_s, kStory.toUtf8());
    EXPECT_TRUE(SingleSummary(pdf, u"judge"_s, 100, state, random).value().contains(u"A ship came in."_s));
    // A missing file fails the Result instead of producing an empty summary.
    EXPECT_FALSE(SingleSummary(home.path() + u"/gone.txt"_s, u"judge"_s, 50, state, random));
}

TEST_F(SummaryTextTest, ChainOfTickedDocuments)
{
    const QString a = home.writeFile(u"a.txt"_s, "Alpha is first. Alpha again.");
    const QString b = home.writeFile(u"b.htm"_s, "<p>Beta text here.</p>");
    const QString gone = home.path() + u"/gone.txt"_s;
    const QString skipped = home.writeFile(u"s.txt"_s, "Not ticked.");
    QList<int> progress;
    QStringList missing;
    const ChainCallbacks callbacks { [&](int row) { progress.append(row); },
        [&](const QString &path) { missing.append(path); } };
    // Four rows reach the progress callback, numbered 1 to 4 and counted from one, the unticked
    // row among them. Only the ticked missing file reaches the missing callback, and the unticked
    // file's text never appears.
    const QString text = ChainSummary(
        { { a, true }, { gone, true }, { skipped, false }, { b, true } }, u"alpha"_s, 100, state, random, callbacks);
    EXPECT_EQ(progress, (QList<int> { 1, 2, 3, 4 }));
    EXPECT_EQ(missing, QStringList { gone });
    // A page ends its last sentence as a text file does.
    const QString expected = u" \n"_s + a
        + u"\n---------------------\nAlpha is first. \r\n\r\nAlpha again. \r\n\r\n\r\n\r\n\n"_s + b
        + u"\n---------------------\nBeta text here. \r\n\r\n\r\n\r\n"_s;
    // Comparing as std::string makes a failure print both whole strings.
    EXPECT_EQ(text.toStdString(), expected.toStdString());
    EXPECT_EQ(ChainSummary({}, u"x"_s, 50, state, random), u" "_s);
    // ChainOriginal puts the document's text in place of sentences, with one "\r\n\r\n" after it.
    // The missing file here is unticked, so no error is reported for it.
    EXPECT_EQ(ChainOriginal({ { b, true }, { gone, false } }),
        u" \n"_s + b + u"\n---------------------\nBeta text here. \r\n\r\n"_s);
}

// The window that asked may go while a message or a read waits: the walk
// ends there with what it has.
TEST_F(SummaryTextTest, AChainStopsWhenItsWindowIsGone)
{
    // The missing callback marks the window closed, and stopped reports it. Progress is therefore
    // shown for "a" and for the missing row only, and "b" never appears, in both the summary and
    // the original mode.
    const QString a = home.writeFile(u"a.txt"_s, "Alpha is first.");
    const QString gone = home.path() + u"/gone.txt"_s;
    const QString b = home.writeFile(u"b.txt"_s, "Beta text here.");
    bool closed = false;
    int shown = 0;
    ChainCallbacks callbacks;
    callbacks.progress = [&](int) { ++shown; };
    callbacks.missing = [&](const QString &) { closed = true; };
    callbacks.stopped = [&] { return closed; };
    const QList<ChainRow> rows = { { a, true }, { gone, true }, { b, true } };
    for (const bool original : { false, true }) {
        closed = false;
        shown = 0;
        const QString text
            = original ? ChainOriginal(rows, callbacks) : ChainSummary(rows, u"alpha"_s, 100, state, random, callbacks);
        EXPECT_EQ(shown, 2) << original;
        EXPECT_TRUE(text.contains(a)) << original;
        EXPECT_FALSE(text.contains(b)) << original;
    }
}

TEST_F(SummaryTextTest, CitationsByKind)
{
    const QString txt = home.writeFile(u"story.txt"_s, kStory.toUtf8());
    const QString htm = home.writeFile(u"story.htm"_s, kStory.toUtf8());
    // Found citations start with a header line that gives a line number, and the text contains the
    // keyword.
    const std::optional<QString> found = Citations(txt, u"harbour"_s, 1, {}).value();
    ASSERT_TRUE(found);
    EXPECT_TRUE(found->startsWith(u"START OF CITATION, LINE NUMBER: "_s)) << found->toStdString();
    EXPECT_TRUE(found->contains(u"harbour"_s));
    // A keyword that appears nowhere gives a present but empty string, not nullopt.
    EXPECT_EQ(Citations(txt, u"zebra"_s, 1, {}).value(), QString());
    EXPECT_EQ(Citations(htm, u"harbour"_s, 1, {}).value(), std::nullopt) << "no citations for markup files";
    EXPECT_FALSE(Citations(home.path() + u"/gone.txt"_s, u"harbour"_s, 1, {})) << "never \"not found\"";
}

TEST_F(SummaryTextTest, CitationsNumberTheLinesOfATextDocument)
{
    // Each block names the line its sentence starts on, as an editor counts
    // them, whatever ends the lines.
    const QString txt = home.writeFile(u"lines.txt"_s,
        "Opening line here.\r\nThe harbour was calm.\r\nSecond line.\nShips left the\rharbour at dawn. End.\r\n");
    const std::optional<QString> found = Citations(txt, u"harbour"_s, 0, {}).value();
    ASSERT_TRUE(found);
    QStringList lines;
    for (const QString &line : found->split(u'\n'))
        if (line.startsWith(u"START OF CITATION"_s))
            lines.append(line);
    EXPECT_EQ(lines,
        (QStringList { u"START OF CITATION, LINE NUMBER: 2"_s, u"START OF CITATION, LINE NUMBER: 4"_s }))
        << found->toStdString();
    // In the citation text, the lone \r inside the sentence has become a blank.
    EXPECT_TRUE(found->contains(u"Ships left the harbour at dawn"_s)) << "lines still join with a blank";
}
