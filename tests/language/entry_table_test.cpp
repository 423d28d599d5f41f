/*
 * Tests parseEntryTable, which reads lines of a number, a TAB and the entry text into a list of
 * exactly the count asked for, and joinEntries, which makes one " | "-separated text only when
 * cutEntries would give the same entries back. Every refusal comes back as a failed Result whose
 * status message names where the table went wrong.
 */
#include "language/entry_table.h"

#include "language/language_pack.h"

#include <gtest/gtest.h>

using namespace qiv;
using namespace qiv::language;
using namespace Qt::StringLiterals;

TEST(EntryTable, ReadsNumberedLinesExactly)
{
    // Comment and empty lines are skipped, CR LF and LF both end a line, numbers may carry leading
    // zeros, and everything after the first TAB is kept as it is, blanks and later TABs included.
    const QString table = u"# comment\r\n"
                          u"\n"
                          u"000\tSee Also:\n"
                          u"1\t  two blanks before, one after \n"
                          u"002\t\n"
                          u"003\tA\tTAB inside\r\n"_s;
    const Result<QStringList> entries = parseEntryTable(table, 4);
    ASSERT_TRUE(entries.isOk()) << entries.status().message().toStdString();
    EXPECT_EQ(entries.value(),
        (QStringList { u"See Also:"_s, u"  two blanks before, one after "_s, u""_s, u"A\tTAB inside"_s }));
}

TEST(EntryTable, RefusesTablesThatWouldShiftEntries)
{
    struct Case {
        QString table;
        QString lineNamed;
    };
    // Each table is read for 3 entries; the message names the first line that breaks strict 0, 1,
    // 2 order, or the count needed when the lines run out.
    const Case cases[] = {
        { u"0\ta\n2\tc\n"_s, u"line 2"_s }, // gap
        { u"0\ta\n0\tb\n1\tc\n"_s, u"line 2"_s }, // twice
        { u"1\ta\n0\tb\n"_s, u"line 1"_s }, // out of order
        { u"0\ta\n1 b\n"_s, u"line 2"_s }, // no TAB
        { u"0\ta\nx1\tb\n"_s, u"line 2"_s }, // not a number
        { u"0\ta\n1\tb\n2\tc\n3\td\n"_s, u"line 4"_s }, // past the end
        { u"0\ta\n"_s, u"3 are needed"_s }, // too few
    };
    for (const Case &c : cases) {
        const Result<QStringList> entries = parseEntryTable(c.table, 3);
        ASSERT_FALSE(entries.isOk()) << c.table.toStdString();
        EXPECT_TRUE(entries.status().message().contains(c.lineNamed)) << entries.status().message().toStdString();
    }
}

TEST(EntryTable, JoinsOnlyWhatCutsBackToItself)
{
    // Bars are allowed as long as no blank-bar-blank can form, not even across the separator the
    // join adds.
    const QStringList good { u"a"_s, u" lead"_s, u"trail "_s, u""_s, u"x|y"_s, u"p |q"_s, u"| r"_s, u"|"_s };
    const Result<QString> text = joinEntries(good);
    ASSERT_TRUE(text.isOk());
    EXPECT_EQ(cutEntries(text.value()), good);

    // Each would cut differently: "a |" plus the separator gives "a |  | b", which cuts at the
    // first " | "; a lone empty entry joins to "", which cuts to no entries at all.
    for (const QStringList &bad : { QStringList { u"a | b"_s, u"c"_s }, QStringList { u"a |"_s, u"b"_s },
             QStringList { u"a"_s, u" |"_s, u"b"_s }, QStringList { u""_s } }) {
        const Result<QString> refused = joinEntries(bad);
        EXPECT_FALSE(refused.isOk()) << bad.join(u',').toStdString();
    }
}
