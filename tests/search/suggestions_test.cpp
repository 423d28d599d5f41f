// The suggestion entries and the results line.
#include "search/suggestions.h"
#include "search_printers.h"
#include "database/app_state.h"

#include <gtest/gtest.h>

using namespace qiv;
using namespace qiv::search;
using namespace Qt::StringLiterals;

TEST(Suggestions, CaptionsFromTheLookAlikeWords)
{
    // From seven words, the first is left out and the next five fill the five slots, each with its
    // first letter upper-cased; the seventh is dropped.
    EXPECT_EQ(SuggestionCaptions(u"aaa bbb ccc ddd eee fff ggg "_s),
        (QStringList { u"Bbb"_s, u"Ccc"_s, u"Ddd"_s, u"Eee"_s, u"Fff"_s }));
    // With three words, none is dropped or capitalized, and the list is padded to five with null
    // strings.
    EXPECT_EQ(SuggestionCaptions(u"apple apples pear "_s),
        (QStringList { u"apple"_s, u"apples"_s, u"pear"_s, QString(), QString() }));
    // A null text still gives five empty entries.
    EXPECT_EQ(SuggestionCaptions(QString()), QStringList(5));
}

TEST(Suggestions, TheResultsLine)
{
    QStringList text(AppState::kInterfaceTextCount);
    text[294] = u"Results Found"_s;
    text[295] = u"Suggestions"_s;
    // The marker joins interface texts 294 and 295 with a full stop and a space.
    EXPECT_EQ(SuggestionMarker(text), u"Results Found. Suggestions"_s);
    // Non-empty captions are capitalized and joined by commas after a colon; empty slots are left
    // out.
    EXPECT_EQ(SuggestionLine(12, text, { u"apple"_s, u"apples"_s, QString(), QString(), QString() }),
        u"12 Results Found. Suggestions: Apple, Apples."_s);
    // With no captions, the colon and list are dropped and the line ends right after the marker.
    EXPECT_EQ(SuggestionLine(0, text, QStringList(5)), u"0 Results Found. Suggestions."_s);
    EXPECT_EQ(SuggestionLine(3, text, { u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"eeee"_s }),
        u"3 Results Found. Suggestions: A, B, C, D, Eeee."_s);
}
