#include "language/english_texts.h"

#include <QSet>

#include <gtest/gtest.h>

#include <utility>

using namespace qiv;
using namespace qiv::language;
using namespace Qt::StringLiterals;

namespace {

// Entries that no window shows; each holds the placeholder so that the
// entries after it keep their numbers.
QSet<int> unusedEntries()
{
    QSet<int> unused { 6, 17, 24, 26, 40, 41, 45, 47, 84, 98, 99, 104, 119, 123, 124, 125, 145, 176, 177, 183, 201, 203,
        209, 211, 226, 229, 253, 254, 290, 330, 341, 342, 348 };
    for (auto [first, last] : { std::pair(137, 141), std::pair(214, 224), std::pair(376, 389), std::pair(391, 394) }) {
        for (int k = first; k <= last; ++k)
            unused.insert(k);
    }
    return unused;
}

// Chosen entries and the window texts they stand for, without the blanks,
// ":", "." and "..." that the windows add around them.
struct Expected {
    int k;
    QString text;
};

const Expected kChosen[] = {
    { 0, u"See Also:"_s },
    { 1, u"Search"_s },
    { 2, u"Sort By"_s },
    { 7, u"Submit &Keyword"_s },
    { 9, u"&New Database"_s },
    { 13, u"Submit &Document"_s },
    { 21, u"&Deep Search"_s },
    { 23, u"Open Data&base"_s },
    { 36, u"&Database"_s },
    { 48, u"Color Scheme 1"_s },
    { 56, u"Color Scheme 9"_s },
    { 67, u"&File"_s },
    { 71, u"Article"_s },
    { 74, u"Date"_s },
    { 75, u"Close"_s },
    { 76, u"OK"_s },
    { 91, u"Cancel"_s },
    { 92, u"Create"_s },
    { 103, u"Summarizing, Please Wait..."_s },
    { 111, u"New Database"_s },
    { 142, u"Total Progress"_s },
    { 148, u"Summary Ratio"_s },
    { 175, u"Keyword"_s },
    { 196, u"Relevance"_s },
    { 199, u"Categorized"_s },
    { 200, u"All"_s },
    { 202, u"Categories In Document"_s },
    { 231, u"&Recover Database From Backup"_s },
    { 237, u"Next"_s },
    { 238, u"Back"_s },
    { 239, u"Finish"_s },
    { 245, u"Creating"_s },
    { 247, u"Creating Categories..."_s },
    { 271, u"Finished"_s },
    { 289, u"0"_s },
    { 300, u"Show"_s },
    { 304, u"Connect small chapters together"_s },
    { 309, u"Retrieve Documents"_s },
    { 329, u"Help"_s },
    { 368, u"Please select keywords you wish to include in the query:"_s },
};

} // namespace

TEST(EnglishPack, BuiltInTextsFollowTheEntryTables)
{
    const LanguagePack english = builtInEnglish();
    ASSERT_EQ(english.entries.size(), 395);
    for (const Expected &e : kChosen)
        EXPECT_EQ(english.entries[e.k], e.text) << "entry " << e.k;

    const QSet<int> unused = unusedEntries();
    for (int k = 0; k < 395; ++k) {
        EXPECT_FALSE(english.entries[k].isEmpty()) << "entry " << k;
        EXPECT_EQ(english.entries[k] == u"Unused"_s, unused.contains(k)) << "entry " << k;
    }
}

TEST(EnglishPack, TextsThatMustDifferDoDiffer)
{
    const QStringList entries = builtInEnglish().entries;
    // The wizards decide "finish" by comparing the Next button's caption.
    EXPECT_NE(entries[239], entries[237]);
    EXPECT_NE(entries[239], entries[92]);
    EXPECT_NE(entries[92], entries[237]);
    // The results summary is recognised by these two joined.
    EXPECT_NE(entries[294], entries[295]);
    // English is written left to right.
    EXPECT_FALSE(rightToLeftFromEntry(entries[289]));
}

TEST(EnglishPack, PlaceholdersAreInPlace)
{
    const QStringList entries = builtInEnglish().entries;
    EXPECT_TRUE(entries[327].contains(u"%3%"_s));
    EXPECT_TRUE(entries[365].contains(u"%N%"_s));
    EXPECT_TRUE(entries[366].contains(u"%N%"_s));
    EXPECT_TRUE(entries[367].contains(u"%S%"_s));
    // Balloon texts arrive with their line breaks already made.
    EXPECT_TRUE(entries[331].contains(u"\r\n"_s));
    for (int k = 330; k <= 364; ++k)
        EXPECT_FALSE(entries[k].contains(u"%NL%"_s)) << k;
}
