/*
 * Checks the helpers that copy BASIC's number parsing, rounding, number and date formatting,
 * splitting, trimming and case changes. The expected values follow that language's behaviour.
 */
#include "platform/vb.h"

#include <gtest/gtest.h>

using namespace qiv;

TEST(Vb, ValReadsTheLeadingNumber)
{
    struct Case { const char16_t *text; double value; };
    // Val skips leading spaces but not tabs. It reads as far as a number can go, so "1e" gives 1,
    // a comma stops it, and "- 5" gives 0.
    const Case cases[] = {
        {u"12", 12}, {u"  -12abc", -12}, {u"3.5x", 3.5}, {u".5", 0.5}, {u"1e3", 1000},
        {u"2E-1", 0.2}, {u"1e", 1}, {u"abc", 0}, {u"", 0}, {u"- 5", 0}, {u"1,250", 1},
        {u"+7", 7}, {u"1.2.3", 1.2}, {u"\t5", 0},
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(vb::Val(c.text), c.value) << QString::fromUtf16(c.text).toStdString();
}

TEST(Vb, IsNumeric)
{
    // Spaces around the number and thousands commas are allowed, but a leading comma, a bare sign
    // or a broken exponent is not.
    for (const char16_t *yes : {u"12", u" 12 ", u"-1", u"+3", u"1,250", u"3.5", u"1e5", u".5", u"2005"})
        EXPECT_TRUE(vb::IsNumeric(yes)) << QString::fromUtf16(yes).toStdString();
    for (const char16_t *no : {u"", u" ", u"abc", u"12a", u"1.2.3", u"-", u"1e", u",5", u"b"})
        EXPECT_FALSE(vb::IsNumeric(no)) << QString::fromUtf16(no).toStdString();
}

TEST(Vb, RoundingAndInt)
{
    // CLng rounds halves to the even neighbour: 0.5 gives 0, 1.5 and 2.5 give 2, and -2.5 gives
    // -2. Values too large for the type stop at the 64-bit maximum.
    EXPECT_EQ(vb::CLng(0.5), 0);
    EXPECT_EQ(vb::CLng(1.5), 2);
    EXPECT_EQ(vb::CLng(2.5), 2);
    EXPECT_EQ(vb::CLng(-2.5), -2);
    EXPECT_EQ(vb::CLng(2.6), 3);
    EXPECT_EQ(vb::CLng(1e300), std::numeric_limits<qint64>::max());
    // Int rounds down, so -1.5 becomes -2.
    EXPECT_EQ(vb::Int(-1.5), -2);
    EXPECT_EQ(vb::Int(1.9), 1);
}

TEST(Vb, NumbersAsText)
{
    EXPECT_EQ(vb::CStr(10), QStringLiteral("10"));
    EXPECT_EQ(vb::CStr(3.5), QStringLiteral("3.5"));
    EXPECT_EQ(vb::CStr(0.1), QStringLiteral("0.1"));
    // Very large and very small values switch to exponent form with a sign and at least two
    // exponent digits.
    EXPECT_EQ(vb::CStr(1e16), QStringLiteral("1E+16"));
    EXPECT_EQ(vb::CStr(1e-5), QStringLiteral("1E-05"));
    // Str puts a space in place of the sign. PrintNumber also adds a trailing space.
    EXPECT_EQ(vb::Str(10), QStringLiteral(" 10"));
    EXPECT_EQ(vb::PrintNumber(10), QStringLiteral(" 10 "));
    EXPECT_EQ(vb::PrintNumber(-1), QStringLiteral("-1 "));
    EXPECT_EQ(vb::FormatThousands(1234567.4), QStringLiteral("1,234,567"));
    // FormatThousands rounds to a whole number first, so 999.5 becomes 1,000 and 0.4 becomes zero,
    // which is shown as an empty string.
    EXPECT_EQ(vb::FormatThousands(999.5), QStringLiteral("1,000"));
    EXPECT_EQ(vb::FormatThousands(0.4), QString());
    EXPECT_EQ(vb::FormatThousands(-1234), QStringLiteral("-1,234"));
}

TEST(Vb, SplitTrimAndCase)
{
    EXPECT_TRUE(vb::Split(u"", u"|").isEmpty());
    EXPECT_EQ(vb::Split(u"a|b|", u"|"), (QStringList{"a", "b", ""}));
    EXPECT_EQ(vb::Split(u"a | b", u" | "), (QStringList{"a", "b"}));
    // Only spaces are trimmed; the tab and newline stay.
    EXPECT_EQ(vb::Trim(u" \ta b \n "), QStringLiteral("\ta b \n"));
    // One character at a time: the length never changes.
    EXPECT_EQ(vb::UCase(u"straße"), QStringLiteral("STRAßE"));
    EXPECT_EQ(vb::LCase(u"ÉCOLE שלום"), QStringLiteral("école שלום"));
    // The surrogate pair is changed as one code point, and its length stays at two units.
    EXPECT_EQ(vb::UCase(u"𐐨x"), QStringLiteral("𐐀X"));
}

TEST(Vb, OleDatesAndTheirForms)
{
    const QDateTime dt(QDate(2005, 4, 7), QTime(10, 15, 31));
    const double ole = vb::ToOleDate(dt);
    // The whole part counts days from the base day, and the fraction is the time of day.
    EXPECT_NEAR(ole, 38449.427442, 1e-6);
    EXPECT_EQ(vb::FromOleDate(ole), dt);
    EXPECT_EQ(vb::GeneralDate(ole), QStringLiteral("4/7/2005 10:15:31 AM"));
    EXPECT_EQ(vb::GeneralDate(38449), QStringLiteral("4/7/2005"));
    EXPECT_EQ(vb::GeneralDate(0), QStringLiteral("12:00:00 AM"));
    // 0.75 of a day is 18 hours, so 6 PM. At day zero only the time is shown.
    EXPECT_EQ(vb::GeneralDate(0.75), QStringLiteral("6:00:00 PM"));
    EXPECT_EQ(vb::ShortDate(ole), QStringLiteral("4/7/2005"));
    EXPECT_EQ(vb::LongTime(ole), QStringLiteral("10:15:31 AM"));
    // Before the base day the fraction still counts forward from midnight.
    EXPECT_EQ(vb::FromOleDate(-1.25), QDateTime(QDate(1899, 12, 29), QTime(6, 0)));
    EXPECT_DOUBLE_EQ(vb::ToOleDate(QDateTime(QDate(1899, 12, 29), QTime(6, 0))), -1.25);
}
