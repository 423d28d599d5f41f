// The keyword chain's cleaning and its pages of ten words.
#include "connections/connection_pages.h"

#include <gtest/gtest.h>

using namespace qiv;
using namespace qiv::connections;
using namespace Qt::StringLiterals;

static void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

// "Word00,Word01,...," - shared keywords as a run gets them.
QString sharedWords(int count)
{
    QString shared;
    for (int i = 0; i < count; ++i)
        shared += u"Word%1,"_s.arg(i, 2, 10, QChar(u'0'));
    return shared;
}

// The captions a page shows, "" for blank buttons, joined by "/".
QString shown(const ConnectionPage &page)
{
    QStringList captions;
    for (const QString &c : page.captions)
        captions.append(c);
    return captions.join(u'/');
}

} // namespace

TEST(ConnectionChain, CleaningTheSharedKeywords)
{
    struct Case {
        QString shared, first, second, chain;
    };
    const Case cases[] = {
        { u"food,bone,"_s, u"milk"_s, u"dog"_s, u"food,bone,"_s },
        // The query words go whatever their case, only as whole entries.
        { u"Milk,food,milkshake,DOG,"_s, u"MILK"_s, u"dog"_s, u"food,milkshake,"_s },
        { u"food,milk,"_s, u"milk"_s, u"x"_s, u"food,"_s },
        // Line breaks and runs of blanks collapse; doubled commas merge.
        { u"big\r\n  apple,,pie,"_s, u"a"_s, u"b"_s, u"big apple,pie,"_s },
        { u"milk,"_s, u"milk"_s, u"dog"_s, QString() },
    };
    for (const Case &c : cases)
        EXPECT_EQ(CleanConnectionChain(c.shared, c.first, c.second), c.chain) << c.shared.toStdString();
}

TEST(ConnectionChain, FirstPage)
{
    AppState state;
    state.ConnectionPageStart = 30;
    // Nothing shared: every button blank, no paging, the old chain gone.
    state.ConnectionChain = u"old,"_s;
    EXPECT_EQ(FirstConnectionPage(QString(), u"a"_s, u"b"_s, state), ConnectionPage {});
    EXPECT_EQ(state.ConnectionChain, QString());
    EXPECT_EQ(state.ConnectionPageStart, 0);
    EXPECT_EQ(state.ConnectionPageEnd, 9);

    // Proper case; words of one or two letters in capitals; the query word left out.
    ConnectionPage page = FirstConnectionPage(u"food,milk,tv,x,"_s, u"Milk"_s, u"dog"_s, state);
    EXPECT_EQ(shown(page), u"Food/TV/X///////"_s);
    EXPECT_FALSE(page.nextEnabled);
    EXPECT_FALSE(page.backEnabled);
    EXPECT_EQ(state.ConnectionChain, u"food,tv,x,"_s);

    // Only the query words were shared: nothing to show.
    EXPECT_EQ(FirstConnectionPage(u"milk,dog,"_s, u"milk"_s, u"dog"_s, state), ConnectionPage {});
}

TEST(ConnectionChain, PagingThroughTheChain)
{
    struct Step {
        char move; // 'F' first page, 'N' next, 'B' back
        QString captions;
        bool next, back;
    };
    struct Case {
        int keywords;
        QList<Step> steps;
    };
    const QString blank9 = u"/////////"_s;
    const Case cases[] = {
        // Ten keywords: the empty last entry counts for the first page, and
        // the next page is blank and ends the paging.
        { 10,
            { { 'F', u"Word00/Word01/Word02/Word03/Word04/Word05/Word06/Word07/Word08/Word09"_s, true, false },
                { 'N', blank9, false, true },
                { 'B', u"Word00/Word01/Word02/Word03/Word04/Word05/Word06/Word07/Word08/Word09"_s, true, false } } },
        // Fifteen: the rest on buttons 0 onward.
        { 15,
            { { 'F', u"Word00/Word01/Word02/Word03/Word04/Word05/Word06/Word07/Word08/Word09"_s, true, false },
                { 'N', u"Word10/Word11/Word12/Word13/Word14/////"_s, false, true },
                { 'B', u"Word00/Word01/Word02/Word03/Word04/Word05/Word06/Word07/Word08/Word09"_s, true, false } } },
        // Twenty-three: the third page is reached, not lost.
        { 23,
            { { 'F', u"Word00/Word01/Word02/Word03/Word04/Word05/Word06/Word07/Word08/Word09"_s, true, false },
                { 'N', u"Word10/Word11/Word12/Word13/Word14/Word15/Word16/Word17/Word18/Word19"_s, true, true },
                { 'N', u"Word20/Word21/Word22///////"_s, false, true },
                { 'B', u"Word10/Word11/Word12/Word13/Word14/Word15/Word16/Word17/Word18/Word19"_s, true, true },
                { 'B', u"Word00/Word01/Word02/Word03/Word04/Word05/Word06/Word07/Word08/Word09"_s, true, false },
                // Back on the first page stays there.
                { 'B', u"Word00/Word01/Word02/Word03/Word04/Word05/Word06/Word07/Word08/Word09"_s, true, false } } },
        // Twenty: two full pages and no third.
        { 20,
            { { 'F', u"Word00/Word01/Word02/Word03/Word04/Word05/Word06/Word07/Word08/Word09"_s, true, false },
                { 'N', u"Word10/Word11/Word12/Word13/Word14/Word15/Word16/Word17/Word18/Word19"_s, false, true } } },
    };
    for (const Case &c : cases) {
        AppState state;
        for (const Step &s : c.steps) {
            const ConnectionPage page = s.move == 'F'
                ? FirstConnectionPage(sharedWords(c.keywords), u"a"_s, u"b"_s, state)
                : s.move == 'N' ? NextConnectionPage(state)
                                : BackConnectionPage(state);
            SCOPED_TRACE(testing::Message() << c.keywords << " keywords, step " << s.move);
            EXPECT_EQ(shown(page), s.captions);
            EXPECT_EQ(page.nextEnabled, s.next);
            EXPECT_EQ(page.backEnabled, s.back);
        }
    }
}

TEST(ConnectionChain, BlockedWordsOnlyLeaveTheFirstPage)
{
    AppState state;
    // "part" stands nowhere in the list's text (" ART" has its blank before it).
    state.BlackListWords = u" WORD03 ART WORD11"_s;
    QString shared = sharedWords(12) + u"part,"_s;
    ConnectionPage page = FirstConnectionPage(shared, u"a"_s, u"b"_s, state);
    EXPECT_EQ(shown(page), u"Word00/Word01/Word02/Word04/Word05/Word06/Word07/Word08/Word09/Word10"_s);
    EXPECT_TRUE(page.nextEnabled);
    EXPECT_EQ(shown(NextConnectionPage(state)), u"Word10/Word11/Part///////"_s);
    EXPECT_EQ(
        shown(BackConnectionPage(state)), u"Word00/Word01/Word02/Word03/Word04/Word05/Word06/Word07/Word08/Word09"_s);
}

TEST(ConnectionChain, FirstPageLeavesOutWordsFoundInTheBlockListText)
{
    const struct {
        QString word;
        bool blocked;
    } cases[] = {
        { u"party"_s, true },
        { u"art"_s, true }, // a part of a longer entry
        { u"Word0"_s, true },
        { u"d03 p"_s, true }, // across two entries
        { u"parties"_s, false },
        { u"partyx"_s, false },
    };
    for (const auto &c : cases) {
        AppState state;
        state.BlackListWords = u" WORD03 PARTY"_s;
        const ConnectionPage page = FirstConnectionPage(c.word + u",energy,"_s, u"a"_s, u"b"_s, state);
        EXPECT_EQ(page.captions[0] == u"Energy"_s, c.blocked) << c.word.toStdString();
        // Later pages still hold every word.
        EXPECT_TRUE(state.ConnectionChain.startsWith(c.word, Qt::CaseInsensitive)) << c.word.toStdString();
    }
}

TEST(ConnectionChain, PagesOfAnEmptiedChainAreBlank)
{
    AppState state;
    (void)FirstConnectionPage(sharedWords(15), u"a"_s, u"b"_s, state);
    (void)NextConnectionPage(state);
    state.ConnectionChain.clear(); // a new search meanwhile
    const ConnectionPage page = BackConnectionPage(state);
    EXPECT_EQ(shown(page), u"/////////"_s);
    EXPECT_TRUE(page.nextEnabled);
    EXPECT_FALSE(page.backEnabled);
}
