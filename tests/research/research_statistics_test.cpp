// The research statistics: the counting rules of the rows and the kilobytes.
#include "research/research_statistics.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace qiv::research {
namespace {

// Returns the value of the first row with that label index, or (none), so a missing row fails with
// a readable value.
QString value(const QList<StatisticsRow> &rows, int label)
{
    for (const StatisticsRow &row : rows)
        if (row.labelText == label)
            return row.value;
    return u"(none)"_s;
}

TEST(ResearchStatistics, RowsInOrderWithTheirCounts)
{
    const QList<StatisticsRow> rows
        = researchStatistics({ u"Gold. Silver. Copper."_s, u"SOLAR ENERGY TODAY"_s, 4, 3, 1500 });
    QList<int> labels;
    for (const StatisticsRow &row : rows)
        labels.append(row.labelText);
    EXPECT_EQ(labels, QList<int>({ 305, 321, 322, 323, 324, 325, 287 }));
    // The all-capitals subject is shown with only its first letter capital.
    EXPECT_EQ(value(rows, 305), u"Solar energy today"_s);
    EXPECT_EQ(value(rows, 321), u"4"_s);
    EXPECT_EQ(value(rows, 322), u"3"_s);
    // Gold. Silver. Copper. is 5 + 1 + 7 + 1 + 7 = 21 characters.
    EXPECT_EQ(value(rows, 323), u"21 Characters."_s);
    EXPECT_EQ(value(rows, 324), u"3 Words."_s);
    EXPECT_EQ(value(rows, 325), u"3 Sentences."_s);
    EXPECT_EQ(value(rows, 287), u"1.5 KB"_s);
}

TEST(ResearchStatistics, CountingRulesOfWordsAndSentences)
{
    const struct {
        QString text;
        QString words;
        QString sentences;
    } cases[] = {
        { u""_s, u"0 Words."_s, u"0 Sentences."_s },
        { u"two  blanks"_s, u"3 Words."_s, u"1 Sentences."_s },
        { u"two\nlines"_s, u"1 Words."_s, u"1 Sentences."_s },
        { u"  One. Two. "_s, u"2 Words."_s, u"2 Sentences."_s },
    };
    // Two blanks in "two  blanks" count three words, a line break separates no words, and the
    // blanks at the ends of "  One. Two. " add none.
    for (const auto &c : cases) {
        // Only text and subject are given; the two-letter subject ab comes out as AB.
        const QList<StatisticsRow> rows = researchStatistics({ c.text, u"ab"_s });
        EXPECT_EQ(value(rows, 324), c.words) << c.text.toStdString();
        EXPECT_EQ(value(rows, 325), c.sentences) << c.text.toStdString();
        EXPECT_EQ(value(rows, 305), u"AB"_s);
    }
}

// Bytes are divided by 1000 and rounded to two decimals, halves to even: 1235 gives 1.235 and then
// 1.24, and 1245 gives 1.245 and also 1.24. Five bytes give 0.005, which rounds to 0, and trailing
// zeros are dropped, so 2000 shows as 2.
TEST(ResearchStatistics, KilobytesRoundToTwoDecimalsHalvesToEven)
{
    const struct {
        qint64 bytes;
        QString text;
    } cases[] = {
        { 0, u"0"_s },
        { 2000, u"2"_s },
        { 1500, u"1.5"_s },
        { 1234, u"1.23"_s },
        { 1235, u"1.24"_s },
        { 1245, u"1.24"_s },
        { 5, u"0"_s },
        { 15, u"0.02"_s },
        { 123456789, u"123456.79"_s },
    };
    for (const auto &c : cases)
        EXPECT_EQ(kilobytes(c.bytes), c.text) << c.bytes;
    // The second argument is the decimal separator.
    EXPECT_EQ(kilobytes(1500, u','), u"1,5"_s);
}

} // namespace
} // namespace qiv::research
