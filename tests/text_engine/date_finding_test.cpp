#include "text_engine/date_finding.h"

#include "database/app_state.h"

#include "literal_reference.h"
#include "random_text.h"

#include <gtest/gtest.h>

using namespace qiv;
using namespace Qt::StringLiterals;
using namespace qiv::mdlStrings;

TEST(FindDates, MonthNamesAndSlashes)
{
    struct Case { QString text; QString dates; };
    const Case cases[] = {
        {u"Signed on 12/05/1999 in court"_s, u"12/05/1999|"_s},
        {u"12/05/1999 was the day"_s, u""_s},            // both slashes within the first ten characters
        {u"Report of 1/2/3/4 pages"_s, u""_s},
        {u"Paid on August 15, 1999 and again on August 20, 2000 in full"_s,
         u"20, August 2000.|15, August 1999.|"_s},
        {u"august 15 "_s, u""_s},
        {u"October 3 was sunny"_s, u"3 October|"_s},     // at the very start of the text
        {u"It was October 3"_s, u"October|"_s},          // at the very end: no blank closes the day
        {u"the Mayor said"_s, u"May|"_s},
        {u"in May we"_s, u"May|"_s},
        {u"x-May 5 1999 "_s, u""_s},                     // not at the start of a word
        {u"May 5 2001 and then 7/8/2002"_s, u"5 May 2001.|7/8/2002|"_s},
        {u"See file 1/2 and 12\\05\\1999 now"_s, u"1/2|12\\05\\1999|"_s},
        {u"Sent on the 3rd x12/05 x"_s, u"|"_s},          // a word that passes but opens with a letter
        {u"Closed in May 1, 1999 May 1, 1999 "_s, u"1, May 1999.|"_s},
        {u"Copy at the end 9//10"_s, u"9/10|"_s},
        {u""_s, u""_s},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FindDates(c.text, mainMdl::MonthNameText()), c.dates) << c.text.toStdString();
}

TEST(FindDates, TheCallersMonthNames)
{
    EXPECT_EQ(FindDates(u"נחתם ינואר 15, 1999 בבוקר"_s, u"ינואר "_s), u"15, ינואר 1999.|"_s);
    EXPECT_EQ(FindDates(u"on May 1, 1999 ok"_s, QString()), QString());
}

TEST(FindDates, UnkeyedEntriesKeepTheirPlaces)
{
    // Three month dates around slash dates: the dated ones are ordered among
    // their own places, the slash dates stay.
    const QString text = u"On May 1 1990 then July 2 2005 ok xx 1/2 and 3/4 and January 5 2001 "_s;
    EXPECT_EQ(FindDates(text, mainMdl::MonthNameText()), u"2 July 2005.|5 January 2001.|1 May 1990.|1/2|3/4|"_s);
}

TEST(FindDates, SameAsTheLiteralScan)
{
    test::RandomText random(11);
    const QString months = mainMdl::MonthNameText();
    for (int round = 0; round < 3000; ++round) {
        const QString text = random.dateText(random.below(40));
        ASSERT_EQ(FindDates(text, months), reference::findDates(text, months, &DateSortKey)) << text.toStdString();
    }
}

TEST(FindDates, LongRunsWithoutBlanks)
{
    // Each of these would cost a scan of the rest of the text per hit if the
    // scans were not shared; they must simply finish.
    QString months, slashes, digits;
    for (int i = 0; i < 100000; ++i) {
        months += u"May"_s;
        slashes += u"1/a/"_s;
    }
    digits = u"x x x x x x 1/"_s + QString(200000, u'7') + u"/2 and"_s;
    EXPECT_EQ(FindDates(months, mainMdl::MonthNameText()), u"May|"_s);
    EXPECT_EQ(FindDates(slashes, mainMdl::MonthNameText()), QString());
    // The second slash's window opens inside the run of sevens.
    EXPECT_EQ(FindDates(digits, mainMdl::MonthNameText()), u"1/"_s + QString(200000, u'7') + u"/2|7777777777/2|"_s);
}

TEST(DateSortKey, YearMonthAndDay)
{
    EXPECT_DOUBLE_EQ(*DateSortKey(u"15, August 1999."_s), 1999 + 8.0 / 12 + 15.0 / 30);
    EXPECT_DOUBLE_EQ(*DateSortKey(u"August"_s), 8.0 / 12);
    EXPECT_DOUBLE_EQ(*DateSortKey(u""_s), 0);
    EXPECT_GT(*DateSortKey(u"30 January 1999"_s), *DateSortKey(u"1 December 1999"_s));
    EXPECT_FALSE(DateSortKey(u"12/05/1999"_s).has_value());
    EXPECT_FALSE(DateSortKey(u"May x"_s).has_value());
}
