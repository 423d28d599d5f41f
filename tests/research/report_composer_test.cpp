// The report's text and the spans of its larger type.
#include "research/report_composer.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace qiv::research {
namespace {

// Only the items marked true reach the report, and each keeps its place in the list, so a.txt and
// c.txt appear as entries 1 and 3 while b.txt and the unmarked d.txt are left out.
ReportInputs fourItems()
{
    ReportInputs in;
    in.subject = u"gold"_s;
    in.date = u"6/11/2004"_s;
    in.ratio = 50;
    in.intro = u"Intro text."_s;
    in.finale = u"The end."_s;
    in.items = { { u"/d/a.txt"_s, true }, { u"/d/b.txt"_s, false }, { u"/d/c.txt"_s, true }, { u"/d/d.txt"_s } };
    return in;
}

// The summariser's stand-in shows what it was given.
ReportComposition compose(const ReportInputs &in)
{
    return composeReport(
        in, [](const QString &path) { return u"text of "_s + path; },
        [](const QString &text, int ratio, const QString &keyword) {
            return u"[%1 %2 %3]"_s.arg(text).arg(ratio).arg(keyword);
        });
}

// A span marks a start and a length in the composed text; this cuts out the characters it covers.
QString spanText(const ReportComposition &r, const SizeSpan &s)
{
    return r.text.mid(s.start, s.length);
}

TEST(ReportComposer, EntriesKeepTheirListNumbersAndTheBodyHoldsEachSummary)
{
    const ReportComposition r = compose(fourItems());
    EXPECT_EQ(r.text,
        u" Research Subject: gold\n"
        u" Research Date: 6/11/2004\n\n"
        u" Table Of Contents 6/11/2004\n"
        u" 1. a.txt\n\n"
        u" 3. c.txt\n\n"
        u" Introduction: \nIntro text.\n\n\n"
        u"  [text of /d/a.txt 50 gold]\r\n\r\n[text of /d/c.txt 50 gold]\r\n\r\n \n\n\n"
        u" Finale \n The end.\n\n"_s);
    QStringList spans;
    for (const SizeSpan &s : r.spans)
        spans.append(u"%1+%2"_s.arg(spanText(r, s)).arg(s.points));
    // Headings take 5 points more and the table's entries 2, and each entry's span runs through
    // its newline.
    EXPECT_EQ(spans,
        QStringList({ u"Research Subject:+5"_s, u"Research Date: +5"_s, u"Finale +5"_s, u"Introduction: +5"_s,
            u"Table Of Contents +5"_s, u"1. a.txt\n+2"_s, u"3. c.txt\n+2"_s }));
}

TEST(ReportComposer, HeadingsAreTheFirstOccurrenceAndEmptyInputsStillComposeTheFrame)
{
    ReportInputs in = fourItems();
    in.intro = u"Before the Finale comes."_s;
    in.subject = u"Research Date: x"_s;
    ReportComposition r = compose(in);
    // The intro's word and the subject's text take the larger type.
    EXPECT_EQ(r.spans[1].start, r.text.indexOf(u"Research Date: x"_s));
    EXPECT_EQ(r.spans[2].start, r.text.indexOf(u"Finale comes"_s));

    // Default inputs still give every heading: five spans, and none for entries since there are no
    // items.
    ReportComposition empty = compose({});
    EXPECT_EQ(empty.text,
        u" Research Subject: \n Research Date: \n\n Table Of Contents \n Introduction: \n\n\n\n"
        u"   \n\n\n Finale \n \n\n"_s);
    EXPECT_EQ(empty.spans.size(), 5);
}

} // namespace
} // namespace qiv::research
