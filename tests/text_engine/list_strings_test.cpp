/*
 * Table-driven checks of the list-string helpers, which work on texts of '|'-terminated items
 * whose entries may hold ';'-separated key and value fields. Each test feeds short literal lists
 * to one helper and compares its answer with an expected string, position or optional, printing
 * the input list on failure so the failing row can be found. The rows pin the edge behaviour:
 * unterminated trailing items, one-character and numeric keys, case in lookups, null and empty
 * input, and unsorted lists given to the sorted-list search.
 */
#include "text_engine/list_strings.h"

#include <gtest/gtest.h>

using namespace qiv;
using namespace Qt::StringLiterals;
using namespace qiv::mdlStrings;

namespace {
// Builds a QString from a null-terminated UTF-16 literal, so the table rows can stay plain
// char16_t pointers; an empty literal gives an empty string.
QString s(const char16_t *text) { return QString::fromUtf16(text); }
}

TEST(ListStrings, KeysAndValues)
{
    // Each row gives an input list, then the key list and the value list expected back from it.
    struct Case { const char16_t *list, *keys, *values; };
    const Case cases[] = {
        {u"|court;7|contract;4|", u"court|contract|", u"7|4|"},
        {u"a;5|bb;3|", u"bb|", u"5|3|"},               // one-character keys are skipped
        {u"court;7|contract;4", u"court|", u"7|"},      // the unterminated entry is ignored
        {u"w;1,250|x;3.5|y;|", u"", u"1250|35|"},       // separators removed, empty value skipped
        {u"court|contract|", u"||", u"court|contract|"}, // one-field entries
        {u"a;b;c|", u"", u"c|"},
        {u"ab;b;c|", u"abb|", u"c|"},
        {u"", u"", u""},
    };
    // Both extractors run on every row, and the input list goes into each failure message.
    for (const Case &c : cases) {
        EXPECT_EQ(GetListKeys(s(c.list)), s(c.keys)) << s(c.list).toStdString();
        EXPECT_EQ(GetListValues(s(c.list)), s(c.values)) << s(c.list).toStdString();
    }
}

TEST(ListStrings, ValueLookups)
{
    // GetListValue takes the list first and the key second, and answers "0" rather than an empty
    // string when no entry matches.
    EXPECT_EQ(GetListValue(u"a;1|b;23|"_s, u"b"_s), u"23"_s);
    EXPECT_EQ(GetListValue(u"a;1|B;2|"_s, u"B"_s), u"2"_s);
    EXPECT_EQ(GetListValue(u"a;1|B;2|"_s, u"b"_s), u"0"_s);      // case-sensitive
    EXPECT_EQ(GetListValue(u"2005;4|"_s, u"2005"_s), u"0"_s);    // a numeric key is never searched
    EXPECT_EQ(GetListValue(u"|k;a;b|"_s, u"k"_s), u"a"_s);
    EXPECT_EQ(GetListValue(u"a;1|b;7"_s, u"b"_s), u"7"_s);       // no terminator: end of list

    // ListFieldLookup takes the key first and the list second, the reverse of GetListValue; here
    // "B" finds the entry "b", so this lookup ignores case, and it returns everything after the
    // key's ';' up to the terminator, inner ';' included.
    EXPECT_EQ(ListFieldLookup(u"B"_s, u"a;1|b;23;x|"_s), u"23;x"_s);
    // A null key or a null list gives a null string, not the "0" answered for a key that is
    // absent.
    EXPECT_EQ(ListFieldLookup(QString(), u"a;1|"_s), QString());
    EXPECT_EQ(ListFieldLookup(u"a"_s, QString()), QString());
    EXPECT_EQ(ListFieldLookup(u"zz"_s, u"a;1|"_s), u"0"_s);
    // A key that ends another key is not its entry.
    EXPECT_EQ(ListFieldLookup(u"b"_s, u"ab;1|b;2|"_s), u"2"_s);
}

TEST(ListStrings, FindInSortedList)
{
    // Positions are 1-based and may reach one past the last item, as 1 in 9|7|2| gives 4; an empty
    // list gives 0.
    struct Case { const char16_t *list; double value; qint64 position; };
    const Case cases[] = {
        {u"", 5, 0}, {u"9|7|2|", 1, 4}, {u"9|7|2|", 9, 1}, {u"9|7|2|", 5, 3}, {u"9|7|2", 5, 3},
        {u"9|7|2|", 2, 4}, {u"9|7|7|2|", 7, 4}, {u"9|8|6|5|3|2|", 4, 5}, {u"9|8|6|5|3|2|", 8, 3},
        {u"5|", 5, 2}, {u"5|", 9, 1},
        {u"1|9|1|9|1|9|", 5, 7}, // far from sorted: the last item decides
    };
    for (const Case &c : cases)
        EXPECT_EQ(FindInSortedList(s(c.list), c.value), c.position) << s(c.list).toStdString() << " " << c.value;
}

TEST(ListStrings, FindInSortedListAlwaysEnds)
{
    // Every value against unsorted lists of several lengths: the search must end
    // and answer a position inside the list or right after it.
    for (const char16_t *list : {u"3|1|4|1|5|9|2|6|", u"2|2|9|", u"0|0|0|0|", u"1|2|3|4|5|6|7|8|9|"}) {
        // Counting '|' gives the number of items, since each of these lists ends with a
        // terminator; n + 1 is the position just after the last item.
        const qint64 n = QString::fromUtf16(list).count(u'|');
        // Values run from -1 to 10, beyond both ends of every list's digits, so searches that fall
        // off either side are covered.
        for (int v = -1; v <= 10; ++v) {
            const qint64 p = FindInSortedList(s(list), v);
            EXPECT_GE(p, 1);
            EXPECT_LE(p, n + 1);
        }
    }
}

TEST(ListStrings, RepeatedAndCommonItems)
{
    // From a|b|c|b|a| only the repeated items b and a come back, followed by an extra empty item.
    EXPECT_EQ(CleanListItems(u"a|b|c|b|a|"_s), u"b|a||"_s);
    EXPECT_EQ(CleanListItems(u"art|party|"_s), u"party||"_s); // a substring test, as stored lists expect
    // The answer is the same whichever list comes first, and the third case shows the match
    // ignores case while keeping the first list's spelling.
    EXPECT_EQ(CommonListItems(u"x|court|"_s, u"court|law|"_s), u"court|"_s);
    EXPECT_EQ(CommonListItems(u"court|law|"_s, u"x|court|"_s), u"court|"_s);
    EXPECT_EQ(CommonListItems(u"Court|"_s, u"xcourt|"_s), u"Court|"_s);
}

TEST(ListStrings, ListToRecordsAndSlots)
{
    // Items are paired in order into key;value entries behind a leading '|'; two null lists still
    // give the bare "|", and lists of unequal length give no result.
    EXPECT_EQ(ListToRecords(u"a|b|"_s, u"1|2|"_s), std::optional(u"|a;1|b;2|"_s));
    EXPECT_EQ(ListToRecords(QString(), QString()), std::optional(u"|"_s));
    EXPECT_EQ(ListToRecords(u"a|b|c|"_s, u"1|"_s), std::nullopt);

    // SwapKeywordSlots exchanges both the count and the word of the two slots.
    KeywordSlot a{7, u"court"_s}, b{4, u"law"_s};
    SwapKeywordSlots(a, b);
    EXPECT_EQ(a, (KeywordSlot{4, u"law"_s}));
    EXPECT_EQ(b, (KeywordSlot{7, u"court"_s}));
}

TEST(ListStrings, UniqueListItems)
{
    // Each row gives an input list and the list UniqueListItems must return for it.
    struct Case { const char16_t *in, *out; };
    const Case cases[] = {
        {u"b|a|b|", u"b|a|"}, {u"part|art|", u"part|art|"}, {u"A|a|", u"A|a|"}, {u"a|b", u"a|"},
        {u"ab", u""}, {u"|a||b|", u"|a|b|"}, {u"", u""},
    };
    // The rows show that items are compared whole and with case, that a trailing item without a
    // terminator is dropped, and that only the first of repeated empty items is kept.
    for (const Case &c : cases)
        EXPECT_EQ(mainMdl::UniqueListItems(s(c.in)), s(c.out)) << s(c.in).toStdString();
}
