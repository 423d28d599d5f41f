// The taken-text index against the plain rule: blanks out, capitals, anywhere in the text taken.
#include "research/used_text_index.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace qiv {
namespace {

TEST(UsedTextIndex, FindsTakenSentencesWithoutRegardToBlanksAndCase)
{
    UsedTextIndex used;
    EXPECT_TRUE(used.contains(u""_s));
    EXPECT_TRUE(used.contains(u"   "_s));
    EXPECT_FALSE(used.contains(u"Gold rose"_s));
    used.append(u"The price of gold rose sharply. "_s);
    used.append(u"Silver fell. "_s);
    const struct {
        QString piece;
        bool taken;
    } cases[] = {
        { u"the PRICE of gold rose sharply"_s, true },
        { u"Theprice ofgold"_s, true }, // inside a longer sentence
        { u"sharply. Silver"_s, true }, // across two sentences
        { u"Gold"_s, true },
        { u"ld"_s, true }, // shorter than an indexed run
        { u"gold fell"_s, false },
        { u"Silver fell. Copper"_s, false },
        { u"xyz"_s, false },
    };
    for (const auto &c : cases)
        EXPECT_EQ(used.contains(c.piece), c.taken) << c.piece.toStdString();
}

// Texts over a small alphabet repeat runs often, which is where a shortcut
// in the index would go wrong.
TEST(UsedTextIndex, AgreesWithThePlainSearchOnRepetitiveText)
{
    QRandomGenerator random(7);
    const QString letters = u"ab A."_s;
    const auto sentence = [&](int length) {
        QString s;
        for (int i = 0; i < length; ++i)
            s += letters[random.bounded(int(letters.size()))];
        return s;
    };
    UsedTextIndex used;
    QString plain;
    for (int round = 0; round < 400; ++round) {
        const QString piece = sentence(1 + random.bounded(14));
        const bool expected = UsedTextIndex::squeeze(piece).isEmpty() || plain.contains(UsedTextIndex::squeeze(piece));
        ASSERT_EQ(used.contains(piece), expected) << round << " " << piece.toStdString();
        if (!expected || random.bounded(4) == 0) {
            used.append(piece + u". "_s);
            plain += UsedTextIndex::squeeze(piece + u". "_s);
        }
    }
    EXPECT_EQ(used.squeezed(), plain);
}

} // namespace
} // namespace qiv
