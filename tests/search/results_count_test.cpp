// The results count dialog's entries and what its answers write.
#include "search/results_count.h"
#include "search_printers.h"

#include <gtest/gtest.h>

using namespace qiv;
using namespace qiv::search;
using namespace Qt::StringLiterals;

TEST(ResultsCount, EntriesAndTheSelectedOne)
{
    const QString all = u"All Results"_s;
    const QStringList fixed
        = { u"10"_s, u"20"_s, u"30"_s, u"40"_s, u"50"_s, u"60"_s, u"70"_s, u"80"_s, all, u"Other..."_s };
    // The fixed entries are 10 to 80, then the all-results text and "Other...". A count of 20
    // selects index 1.
    const ResultsCountChoices twenty = ResultsCountEntries(20, all);
    EXPECT_EQ(twenty.entries, fixed);
    EXPECT_EQ(twenty.selected, 1);
    // -1 stands for all results and selects index 8.
    EXPECT_EQ(ResultsCountEntries(-1, all).selected, 8);
    // A count not among the fixed entries is appended as an eleventh entry and selected at index
    // 10.
    const ResultsCountChoices own = ResultsCountEntries(25, all);
    EXPECT_EQ(own.entries, fixed + QStringList { u"25"_s });
    EXPECT_EQ(own.selected, 10);
}

TEST(ResultsCount, Answers)
{
    // CountAnswer parses the text as an integer, ignoring surrounding spaces and accepting 0 and
    // negatives. Empty or non-numeric text gives no value.
    EXPECT_EQ(CountAnswer(u"35"_s), 35);
    EXPECT_EQ(CountAnswer(u" 0 "_s), 0);
    EXPECT_EQ(CountAnswer(u"-5"_s), -5);
    EXPECT_FALSE(CountAnswer(QString()));
    EXPECT_FALSE(CountAnswer(u"abc"_s));
    // A number entry gives itself and the all-results text gives -1. "Other..." and any other text
    // give no value, so the caller must ask for a count instead.
    EXPECT_EQ(MaxResultsFromEntry(u"80"_s, u"All"_s), 80);
    EXPECT_EQ(MaxResultsFromEntry(u"All"_s, u"All"_s), -1);
    EXPECT_FALSE(MaxResultsFromEntry(u"Other..."_s, u"All"_s));
    EXPECT_FALSE(MaxResultsFromEntry(u"lots"_s, u"All"_s));
}
