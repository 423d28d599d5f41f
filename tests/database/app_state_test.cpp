/*
 * Checks that InitFixedTables fills an AppState's fixed tables and start values, and that
 * appState() returns one shared instance that a test can reset by assigning a fresh AppState.
 */
#include "database/app_state.h"

#include <gtest/gtest.h>

using namespace qiv;
using namespace Qt::StringLiterals;

TEST(AppState, FixedTablesAndStartValues)
{
    AppState state;
    mainMdl::InitFixedTables(state);
    ASSERT_EQ(state.WordPrefixes.size(), 73);
    EXPECT_EQ(state.WordPrefixes.first(), u"dis"_s);
    EXPECT_EQ(state.WordPrefixes.last(), u"uni"_s);
    // The prefix list holds duplicates: "dis" and "un" each stand in it twice.
    EXPECT_EQ(state.WordPrefixes.count(u"dis"_s), 2);
    EXPECT_EQ(state.WordPrefixes.count(u"un"_s), 2);
    // Each month name ends with one space, so twelve spaces means twelve names.
    EXPECT_EQ(state.MonthNames.count(u' '), 12);
    EXPECT_TRUE(state.MonthNames.startsWith(u"August "_s));
    EXPECT_TRUE(state.MonthNames.endsWith(u"July "_s));
    EXPECT_EQ(state.FilePatterns, u"*.txt"_s);
    EXPECT_EQ(state.CategoryFilter, -1);
    EXPECT_EQ(state.SourceFilter, -1);
    EXPECT_EQ(state.ConnectionPageEnd, 9);
    EXPECT_EQ(state.InterfaceText.size(), AppState::kInterfaceTextCount);
    EXPECT_EQ(state.MaxResults, 0);
}

TEST(AppState, OneInstanceThatTestsCanReset)
{
    appState().LoadedDatabasePath = u"/db/Law.dta"_s;
    EXPECT_EQ(appState().LoadedDatabasePath, u"/db/Law.dta"_s);
    // Assigning a default AppState clears the shared instance, so later tests start empty.
    appState() = AppState{};
    EXPECT_TRUE(appState().LoadedDatabasePath.isEmpty());
}
