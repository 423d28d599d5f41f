/*
 * Tests the reading of a language pack text: cutEntries splits it at " | ", transformEntry adjusts
 * single entries by their number, and packFromText does both and refuses a pack with fewer entries
 * than entriesRead gives for its language. A short pack fails as Corruption and an empty text as
 * NotFound, so nothing of a damaged pack can be half used. The last test feeds junk, huge counts
 * and huge entries to show the reading stays bounded and keeps long entries whole.
 */
#include "language/language_pack.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

using namespace qiv;
using namespace qiv::language;
using namespace Qt::StringLiterals;

namespace {

// "e0 | e1 | ... | e<count-1>"
QString numberedPack(int count, const QString &prefix = u"e"_s)
{
    // Entry k is the prefix followed by k, so a text's position can be checked from its content.
    QStringList entries;
    for (int k = 0; k < count; ++k)
        entries.append(prefix + QString::number(k));
    return entries.join(u" | "_s);
}

} // namespace

TEST(LanguagePack, CutsAtEveryBlankBarBlankAndNowhereElse)
{
    struct Case {
        QString text;
        QStringList entries;
    };
    // Only the three characters blank, bar, blank cut; extra blanks stay inside the entries, so
    // "alpha |  beta" gives "alpha" and " beta". A trailing separator leaves a final empty entry,
    // while an empty text gives no entries at all.
    const Case cases[] = {
        { u"alpha | beta | gamma"_s, { u"alpha"_s, u"beta"_s, u"gamma"_s } },
        { u"alpha |beta"_s, { u"alpha |beta"_s } },
        { u"alpha| beta"_s, { u"alpha| beta"_s } },
        { u"alpha|beta"_s, { u"alpha|beta"_s } },
        { u"alpha |  beta"_s, { u"alpha"_s, u" beta"_s } },
        { u"alpha  | beta"_s, { u"alpha "_s, u"beta"_s } },
        { u"a |  | b"_s, { u"a"_s, u""_s, u"b"_s } },
        { u"a | "_s, { u"a"_s, u""_s } },
        { u"\r\na\r\n | b\r\n"_s, { u"\r\na\r\n"_s, u"b\r\n"_s } },
        { u"one entry"_s, { u"one entry"_s } },
        { u""_s, {} },
    };
    for (const Case &c : cases)
        EXPECT_EQ(cutEntries(c.text), c.entries) << c.text.toStdString();

    // The second argument caps how many entries are cut: with 2, "c" is dropped rather than joined
    // onto "b", and 0 gives none.
    EXPECT_EQ(cutEntries(u"a | b | c", 2), (QStringList { u"a"_s, u"b"_s }));
    EXPECT_EQ(cutEntries(u"a | b | c", 3), (QStringList { u"a"_s, u"b"_s, u"c"_s }));
    EXPECT_EQ(cutEntries(u"a | b | c", 9), (QStringList { u"a"_s, u"b"_s, u"c"_s }));
    EXPECT_TRUE(cutEntries(u"a | b", 0).isEmpty());
}

TEST(LanguagePack, TransformsEntriesByNumber)
{
    struct Case {
        int k;
        QString entry;
        QString used;
    };
    // Quotes go from entries 0, 9 and 74, inner ones too, but stay in 75; %NL% becomes CR LF in
    // 330 and 364 and in 340, not in 329 or 365, and only when written in capitals.
    const Case cases[] = {
        { 0, u"\"See Also:\""_s, u"See Also:"_s },
        { 74, u"Da\"te"_s, u"Date"_s },
        { 9, u"\"\"\""_s, u""_s },
        { 75, u"\"Close\""_s, u"\"Close\""_s },
        { 340, u"one%NL%two%NL%three"_s, u"one\r\ntwo\r\nthree"_s },
        { 330, u"a%NL%b"_s, u"a\r\nb"_s },
        { 364, u"a%NL%b"_s, u"a\r\nb"_s },
        { 340, u"a%nl%b%Nl%c"_s, u"a%nl%b%Nl%c"_s },
        { 329, u"a%NL%b"_s, u"a%NL%b"_s },
        { 300, u"a%NL%b"_s, u"a%NL%b"_s },
        { 365, u"a%NL%b"_s, u"a%NL%b"_s },
        { 70, u"a%NL%b"_s, u"a%NL%b"_s },
    };
    for (const Case &c : cases)
        EXPECT_EQ(transformEntry(c.k, c.entry), c.used) << c.k << " " << c.entry.toStdString();
}

TEST(LanguagePack, RightToLeftOnlyForExactlyOne)
{
    EXPECT_TRUE(rightToLeftFromEntry(u"1"));
    // Blanks, a leading zero, a line break or another word all count as left to right.
    for (const QString &other : { u" 1"_s, u"1 "_s, u"01"_s, u""_s, u"0"_s, u"1\r\n"_s, u"true"_s })
        EXPECT_FALSE(rightToLeftFromEntry(other)) << other.toStdString();
}

TEST(LanguagePack, EntriesReadPerLanguage)
{
    EXPECT_EQ(entriesRead(Language::English), 395);
    EXPECT_EQ(entriesRead(Language::Spanish), 395);
    EXPECT_EQ(entriesRead(Language::French), 395);
    EXPECT_EQ(entriesRead(Language::Hebrew), 391);
    EXPECT_EQ(entriesRead(Language::Italian), 394);
    EXPECT_EQ(packFileName(Language::English), u"Qiv TransEnglish.RTF"_s);
}

TEST(LanguagePack, ExactLongAndShortPacks)
{
    // A pack of exactly 395 entries passes unchanged in length.
    const Result<LanguagePack> exact = packFromText(numberedPack(395), Language::English);
    ASSERT_TRUE(exact.isOk());
    EXPECT_EQ(exact.value().entries.size(), 395);
    EXPECT_EQ(exact.value().entries.last(), u"e394"_s);

    // Entries past the count read are dropped, not refused.
    const Result<LanguagePack> longer = packFromText(numberedPack(500), Language::English);
    ASSERT_TRUE(longer.isOk());
    EXPECT_EQ(longer.value().entries.size(), 395);
    EXPECT_EQ(longer.value().entries.last(), u"e394"_s);

    // A short pack is refused whole, so nothing of it can be half applied.
    const Result<LanguagePack> shorter = packFromText(numberedPack(394), Language::English);
    ASSERT_FALSE(shorter.isOk());
    // Short and empty inputs fail with different codes, so callers can tell a damaged pack from a
    // missing one.
    EXPECT_EQ(shorter.status().code(), Status::Code::Corruption);

    const Result<LanguagePack> empty = packFromText(u"", Language::English);
    ASSERT_FALSE(empty.isOk());
    EXPECT_EQ(empty.status().code(), Status::Code::NotFound);

    // Each language's minimum is its own entriesRead count: 391 for Hebrew, 394 for Italian.
    EXPECT_TRUE(packFromText(numberedPack(391), Language::Hebrew).isOk());
    EXPECT_FALSE(packFromText(numberedPack(390), Language::Hebrew).isOk());
    EXPECT_TRUE(packFromText(numberedPack(394), Language::Italian).isOk());
    EXPECT_FALSE(packFromText(numberedPack(393), Language::Italian).isOk());
}

TEST(LanguagePack, CheckedPackCarriesTheTransformedEntries)
{
    QStringList entries = cutEntries(numberedPack(395));
    entries[0] = u"\"See Also:\""_s;
    entries[100] = u"\"Blank\""_s;
    entries[340] = u"a%NL%b"_s;
    // Entry 289 keeps its raw "1" here, and entry 100 keeps its quotes, unlike entry 0.
    entries[289] = u"1"_s;
    const Result<LanguagePack> pack = packFromText(entries.join(u" | "_s), Language::English);
    ASSERT_TRUE(pack.isOk());
    EXPECT_EQ(pack.value().entries[0], u"See Also:"_s);
    EXPECT_EQ(pack.value().entries[100], u"\"Blank\""_s);
    EXPECT_EQ(pack.value().entries[340], u"a\r\nb"_s);
    EXPECT_EQ(pack.value().entries[289], u"1"_s);
}

TEST(LanguagePack, BadInputIsReadWithoutCrashing)
{
    // Binary junk: whatever it cuts into, it is too short to apply.
    QString junk;
    // Fixed seed; code points 1 to 0xD7FE lie below the surrogate range, so every QChar is a
    // complete BMP character.
    QRandomGenerator random(1255);
    for (int i = 0; i < 100000; ++i)
        junk.append(QChar(char16_t(random.bounded(1, 0xD7FF))));
    const Result<LanguagePack> fromJunk = packFromText(junk, Language::English);
    EXPECT_FALSE(fromJunk.isOk());

    // 10,000 entries: the first 395 are used.
    const Result<LanguagePack> many = packFromText(numberedPack(10000), Language::English);
    ASSERT_TRUE(many.isOk());
    EXPECT_EQ(many.value().entries.size(), 395);
    EXPECT_EQ(many.value().entries[394], u"e394"_s);

    // Millions of separators: only the entries read are cut.
    const Result<LanguagePack> separators = packFromText(u" | "_s.repeated(5'000'000), Language::English);
    ASSERT_TRUE(separators.isOk());
    EXPECT_EQ(separators.value().entries, QStringList(395));

    // Entries of 1 MB each are kept whole.
    QStringList big = cutEntries(numberedPack(395));
    const QString megabyte(1 << 20, u'x');
    big[0] = megabyte;
    // Entry 394 lies outside the %NL% range, so its four marker characters stay: 1,048,576 + 4
    // characters.
    big[394] = megabyte + u"%NL%"_s;
    const Result<LanguagePack> huge = packFromText(big.join(u" | "_s), Language::English);
    ASSERT_TRUE(huge.isOk());
    EXPECT_EQ(huge.value().entries[0].size(), 1 << 20);
    EXPECT_EQ(huge.value().entries[394].size(), (1 << 20) + 4);
}
