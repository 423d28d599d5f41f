// Charset detection and decoding of web pages and exported HTML.
#include "platform/html_charset.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace qiv {
namespace {

TEST(HtmlCharsetTest, ReadsTheCharsetOfAContentType)
{
    // The charset comes back lowercased, without quotes, without blanks around the equals sign and
    // without any later parameter. A missing charset parameter, or an empty content type, gives an
    // empty string.
    EXPECT_EQ(html::charsetOf(u"text/html; charset=UTF-8"), u"utf-8"_s);
    EXPECT_EQ(html::charsetOf(u"text/html;charset=\"windows-1255\""), u"windows-1255"_s);
    EXPECT_EQ(html::charsetOf(u"text/html; Charset = iso-8859-8 ; q=1"), u"iso-8859-8"_s);
    EXPECT_EQ(html::charsetOf(u"text/html"), QString());
    EXPECT_EQ(html::charsetOf(u""), QString());
}

TEST(HtmlCharsetTest, FindsTheCharsetThatAPageDeclares)
{
    // Both the meta charset form and the http-equiv content form are read, whatever their case.
    // "charset=" in body text outside a meta tag gives nothing.
    EXPECT_EQ(html::declaredCharset("<html><head><meta charset=\"windows-1255\"></head>"), u"windows-1255"_s);
    EXPECT_EQ(
        html::declaredCharset("<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=utf-8\">"), u"utf-8"_s);
    EXPECT_EQ(html::declaredCharset("<meta name=\"x\" content=\"y\"><p>charset=utf-8</p>"), QString());
}

TEST(HtmlCharsetTest, DecodesByHeaderThenMarkThenDeclarationThenContent)
{
    const QByteArray hebrewAnsi = "\xF9\xEC\xE5\xED"; // שלום in Windows-1255
    const QByteArray hebrewUtf8 = QString(u"שלום"_s).toUtf8();
    const struct {
        QByteArray page;
        QString contentType;
        QString text;
    } cases[] = {
        { hebrewAnsi, u"text/html; charset=windows-1255"_s, u"שלום"_s },
        { hebrewAnsi, u"text/html; charset=ISO-8859-8"_s, u"שלום"_s },
        { hebrewUtf8, u"text/html; charset=utf-8"_s, u"שלום"_s },
        // The header wins over the page's own declaration.
        { "<meta charset=utf-8>" + hebrewAnsi, u"text/html; charset=windows-1255"_s, u"<meta charset=utf-8>שלום"_s },
        { "<meta charset=windows-1255>" + hebrewAnsi, {}, u"<meta charset=windows-1255>שלום"_s },
        { "\xEF\xBB\xBF" + hebrewUtf8, {}, u"שלום"_s },
        { hebrewUtf8, {}, u"שלום"_s },
        { hebrewAnsi, {}, u"שלום"_s },
        { "\xEF\xF0\xE8\xE2\xE5\xF2", u"text/html; charset=windows-1251"_s, u"привет"_s },
        { "caf\xE9", u"text/html; charset=iso-8859-1"_s, u"café"_s },
        { hebrewAnsi, u"text/html; charset=no-such-charset"_s, u"שלום"_s },
    };
    // The order is traced case by case. A header charset wins, even over the page's meta. Without
    // a header, a byte-order mark or the meta declaration decides. Failing those, valid UTF-8 is
    // read as UTF-8 and anything else as Windows-1255. An unknown header charset is passed over,
    // as the last case shows.
    for (const auto &c : cases)
        EXPECT_EQ(html::decode(c.page, c.contentType), c.text) << c.page.toHex().constData();
}

QByteArray utf16(const QString &text, bool bigEndian, bool mark)
{
    // Each QChar's 16-bit code unit is split into two bytes, high first when bigEndian. For
    // example, 'A' (0x0041) becomes 00 41 big-endian and 41 00 little-endian, with FE FF or FF FE
    // in front when mark is set.
    QByteArray bytes;
    if (mark)
        bytes += bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const QChar c : text) {
        const char high = char(c.unicode() >> 8);
        const char low = char(c.unicode() & 0xFF);
        bytes.append(bigEndian ? high : low).append(bigEndian ? low : high);
    }
    return bytes;
}

// A page declares UTF-16 or UTF-32 while its bytes cannot be in it (no
// byte-order mark, no NUL byte): the declaration is passed over, and the next
// source, or the content itself, decides.
TEST(HtmlCharsetTest, PassesOverAWideCharsetTheBytesCannotBeIn)
{
    const QString body = u"<body>שלום café</body>"_s;
    const QByteArray hebrewAnsi = "\xF9\xEC\xE5\xED"; // שלום in Windows-1255
    // The expected text keeps the meta tag, since decoding passes the markup through unchanged.
    const QString page16 = u"<meta charset=\"utf-16\">"_s + body;
    const struct {
        const char *what;
        QByteArray page;
        QString contentType;
        QString text;
    } cases[] = {
        { "utf-8 declared utf-16", "<meta charset=\"utf-16\">" + body.toUtf8(), {}, page16 },
        { "utf-8 declared UTF-16LE", "<meta charset=UTF-16LE>" + body.toUtf8(), {},
            u"<meta charset=UTF-16LE>"_s + body },
        { "utf-8 declared utf-32", "<meta charset='utf-32'>" + body.toUtf8(), {}, u"<meta charset='utf-32'>"_s + body },
        { "utf-8 sent as utf-16", "<p>" + body.toUtf8(), u"text/html; charset=utf-16"_s, u"<p>"_s + body },
        { "windows-1255 declared unicode", "<meta charset=unicode>" + hebrewAnsi, {}, u"<meta charset=unicode>שלום"_s },
        { "sent as utf-16, declared windows-1255", "<meta charset=windows-1255>" + hebrewAnsi,
            u"text/html; charset=UTF-16"_s, u"<meta charset=windows-1255>שלום"_s },
        { "windows-1255 declared", "<meta charset=windows-1255>" + hebrewAnsi, {},
            u"<meta charset=windows-1255>שלום"_s },
        { "utf-16le with a mark", utf16(page16, false, true), {}, page16 },
        { "utf-16be with a mark", utf16(page16, true, true), {}, page16 },
        { "utf-16be with a mark, sent as utf-16", utf16(page16, true, true), u"text/html; charset=utf-16"_s, page16 },
        { "utf-16le without a mark, sent as utf-16le", utf16(page16, false, false), u"text/html; charset=utf-16le"_s,
            page16 },
    };
    // Pages with a mark decode as UTF-16 in either byte order. The unmarked little-endian page
    // decodes only because its header names utf-16le and its bytes do hold NUL bytes.
    for (const auto &c : cases)
        EXPECT_EQ(html::decode(c.page, c.contentType), c.text) << c.what;
}

TEST(HtmlCharsetTest, ReadsTheHighControlRangeAsHtmlDoes)
{
    // The 0x80 to 0x9F range maps to the code points given here. 0x81, which has none in
    // Windows-1252, stays U+0081, and ASCII comes back unchanged.
    EXPECT_EQ(html::fromWindows1252(0x96), QChar(0x2013));
    EXPECT_EQ(html::fromWindows1252(0x80), QChar(0x20AC));
    EXPECT_EQ(html::fromWindows1252(0x9F), QChar(0x0178));
    EXPECT_EQ(html::fromWindows1252(0x81), QChar(0x81));
    EXPECT_EQ(html::fromWindows1252('A'), QChar(u'A'));
}

} // namespace
} // namespace qiv
