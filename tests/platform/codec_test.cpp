#include "platform/codec.h"

#include <gtest/gtest.h>

using namespace qiv;

TEST(Codec, EveryByteRoundTripsThroughText)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString text = codec::decodeAnsi(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(codec::encodeAnsi(text), all);
    for (int b = 0; b < 256; ++b)
        EXPECT_EQ(codec::ansiCode(text[b]), b) << "byte " << b;
}

TEST(Codec, HebrewLettersAndNamedCharacters)
{
    struct Case { unsigned char byte; char16_t unicode; };
    const Case cases[] = {
        {0xE0, u'א'}, {0xFA, u'ת'}, {0xEA, u'ך'}, {0x80, u'€'}, {0xA4, u'₪'}, {0x41, u'A'}, {0xFD, 0x200E},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(codec::fromAnsiByte(c.byte), QChar(c.unicode));
        EXPECT_EQ(codec::ansiCode(QChar(c.unicode)), c.byte);
    }
    EXPECT_EQ(codec::ansiCode(QChar(u'é')), -1);
    // Undefined bytes come back as private-use characters, not as "?".
    EXPECT_EQ(codec::fromAnsiByte(0x81).category(), QChar::Other_PrivateUse);
}

TEST(Codec, FieldsAreAnsiWhenTheyFitAndUtf8Otherwise)
{
    EXPECT_EQ(codec::encodeField(u"שלום", 6), QByteArray("\xF9\xEC\xE5\xED  "));
    EXPECT_EQ(codec::encodeField(u"abcdef", 4), QByteArray("abcd"));
    // "é" is outside Windows-1255: the field is UTF-8, cut between characters.
    EXPECT_EQ(codec::encodeField(u"aéé", 4), QByteArray("a\xC3\xA9 "));
    EXPECT_EQ(codec::decodeField(QByteArray("a\xC3\xA9 ")), QStringLiteral("aé "));
    EXPECT_EQ(codec::decodeField(QByteArray("\xF9\xEC\xE5\xED")), QStringLiteral("שלום"));
    const QString path = QStringLiteral("/home/zoë/Документы/a.txt");
    EXPECT_EQ(codec::decodeLine(codec::encodeLine(path)), path);
}

TEST(Codec, DocumentsAreUtf8WhenValidOtherwiseAnsi)
{
    EXPECT_EQ(codec::decodeDocument("\xEF\xBB\xBFok"), QStringLiteral("ok"));
    EXPECT_EQ(codec::decodeDocument("caf\xC3\xA9"), QStringLiteral("café"));
    EXPECT_EQ(codec::decodeDocument("\xF9\xEC\xE5\xED"), QStringLiteral("שלום"));
    // A truncated UTF-8 sequence is not UTF-8.
    EXPECT_FALSE(codec::isValidUtf8("ab\xC3"));
    EXPECT_FALSE(codec::isValidUtf8("\xC0\xAF")); // overlong
    EXPECT_FALSE(codec::isValidUtf8("\xED\xA0\x80")); // surrogate
    EXPECT_TRUE(codec::isValidUtf8("\xF0\x9F\x98\x80"));
    // Runs of ASCII are passed several bytes at a time: a sequence anywhere
    // in or after one is still judged.
    for (qsizetype at = 0; at <= 17; ++at) {
        QByteArray good(17, 'a');
        good.insert(at, "\xC3\xA9");
        EXPECT_TRUE(codec::isValidUtf8(good)) << at;
        QByteArray cut(17, 'a');
        cut.insert(at, "\xC3");
        EXPECT_FALSE(codec::isValidUtf8(cut)) << at;
    }
}
