/*
 * Checks the reader that turns RTF bytes into plain text and the writer that turns plain text back
 * into RTF, mostly through tables of named cases compared with EXPECT_EQ. Each case's name is
 * streamed into the failure message, so a failing row identifies itself. Further tests feed a full
 * document shaped like a rich-text control's output, bytes that are not RTF, malformed and very
 * deeply nested documents, and seeded random junk. A final pair checks that text written by the
 * writer reads back unchanged and which escapes the writer uses.
 */
#include "text_engine/rtf_reader.h"

#include "platform/codec.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

using namespace qiv;
using namespace Qt::StringLiterals;

// GoogleTest uses this overload to show a QString in failure messages as quoted UTF-8 text instead
// of as raw bytes.
static void PrintTo(const QString &text, std::ostream *out) { *out << '"' << text.toStdString() << '"'; }

namespace {

// Wraps a NUL-terminated literal as a byte view, so the reader gets exactly the case's bytes
// without the terminator.
QString plain(const char *rtf) { return rtf::toPlainText(QByteArrayView(rtf)); }

// One table row: name labels the failure, rtf holds the input bytes, and text is the exact plain
// text expected.
struct Case {
    const char *name;
    const char *rtf;
    QString text;
};

} // namespace

TEST(RtfReader, PlainTextOfDocuments)
{
    const Case cases[] = {
        {"text", R"({\rtf1 Hello world})", u"Hello world"_s},
        {"paragraphs", "{\\rtf1 a\\par b\\par\r\n}", u"a\r\nb\r\n"_s},
        {"line and tab", R"({\rtf1 a\line b\tab c})", u"a\nb\tc"_s},
        {"source line breaks are not text", "{\\rtf1 a\r\nb\rc\nd}", u"abcd"_s},
        {"backslash newline is a paragraph", "{\\rtf1 a\\\nb}", u"a\r\nb"_s},
        {"specials", R"({\rtf1 \\ \{x\} a\~b\emdash\endash\bullet\lquote\rquote\ldblquote\rdblquote})",
         u"\\ {x} a\u00A0b\u2014\u2013\u2022\u2018\u2019\u201C\u201D"_s},
        {"delimiter blank taken by the word", R"({\rtf1\b  bold\b0 x})", u" boldx"_s},
        {"digits end a word's parameter", R"({\rtf1\fs20 12\b0\'31})", u"121"_s},
        {"hex through the program's code page", R"({\rtf1 \'f9\'ec\'e5\'ed})", u"שלום"_s},
        {"declared code page", R"({\rtf1\ansi\ansicpg1252 caf\'e9})", u"café"_s},
        {"font charset wins over the code page",
         R"({\rtf1\ansi\ansicpg1252{\fonttbl{\f0\fnil\fcharset177 Arial;}{\f1\fnil\fcharset0 Arial;}}\f0\'e0\f1\'e0})",
         u"אà"_s},
        {"default font's charset", R"({\rtf1\ansi\ansicpg1252\deff1{\fonttbl{\f1\fcharset177 David;}}\'e0})", u"א"_s},
        {"cyrillic page", R"({\rtf1\ansi\ansicpg1251 \'c4\'e0})", u"Да"_s},
        {"double-byte page", R"({\rtf1\ansi\ansicpg932 \'93\'fa\'96\'7b})", u"日本"_s},
        {"unicode with one fallback", R"({\rtf1\uc1 \u1488?\u-1472?x})", u"\u05D0\uFA40x"_s},
        {"unicode skip counts escapes", R"({\rtf1\uc2\u1488\'e0\'e0 b})", u"\u05D0 b"_s},
        {"unicode skip zero", R"({\rtf1\uc0\u1488 x})", u"\u05D0x"_s},
        {"unicode skip is per group", R"({\rtf1{\uc3 \u1488 abcd}\u1489 ef})", u"\u05D0d\u05D1f"_s},
        {"skip stops at a group end", R"({\rtf1\uc5\u1488{b}c})", u"\u05D0bc"_s},
        {"surrogate pair", R"({\rtf1\u-10179?\u-8704?})", u"\U0001F600"_s},
        {"hidden destinations",
         R"({\rtf1{\fonttbl{\f0 Arial;}}{\colortbl ;\red255\green0\blue0;}{\stylesheet{\s0 Normal;}})"
         R"({\info{\title T}{\author A}}{\*\generator Msftedit;}{\*\unknown x}{\header h}visible})",
         u"visible"_s},
        {"picture data", R"({\rtf1 a{\pict\pngblip 89504e47{\b junk}}b})", u"ab"_s},
        {"binary data skipped by length", "{\\rtf1 a{\\pict\\bin4 }{\\\\}b}", u"ab"_s},
        {"field result shown, instruction hidden",
         R"({\rtf1 see {\field{\*\fldinst HYPERLINK "x"}{\fldrslt here}} now})", u"see here now"_s},
        {"unicode pair of upr", R"({\rtf1{\upr{ansi}{\*\ud{\u1488?}}}})", u"\u05D0"_s},
        {"nothing after the document", R"({\rtf1 a}b{c})", u"a"_s},
        {"list numbers hidden", R"({\rtf1{\pntext 1.\tab}item})", u"item"_s},
        {"table cells", R"({\rtf1 a\cell b\cell\row c})", u"a\tb\t\r\nc"_s},
    };
    // Runs every row and appends its name, so a failure names the row.
    for (const Case &c : cases)
        EXPECT_EQ(plain(c.rtf), c.text) << c.name;
}

TEST(RtfReader, DocumentOfTheRichTextControl)
{
    // A right-to-left paragraph whose hex escapes are read through font 0's charset, then a
    // left-to-right paragraph in font 1. The font, colour and generator groups must add nothing,
    // and the inline "| " must pass through as text.
    const char *rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1037{\\fonttbl{\\f0\\fnil\\fcharset177 Arial;}"
                      "{\\f1\\fswiss\\fcharset0 Arial;}}\r\n{\\colortbl ;\\red0\\green0\\blue255;}\r\n"
                      "{\\*\\generator Msftedit 5.41.21.2510;}\\viewkind4\\uc1\\pard\\rtlpar\\qr\\f0\\rtlch\\fs20"
                      "\\'f9\\'ec\\'e5\\'ed \\cf1 world\\cf0\\par\r\n\\pard\\ltrpar\\f1\\ltrch Line two | next\\par\r\n}\r\n";
    EXPECT_EQ(plain(rtf), u"שלום world\r\nLine two | next\r\n"_s);
}

TEST(RtfReader, BytesThatAreNotRtfReadAsADocument)
{
    // Bytes without an RTF header come back as they are, row separator and line end included.
    EXPECT_EQ(rtf::toPlainText("plain | text\r\n"), u"plain | text\r\n"_s);
    // The same word given as UTF-8 and as single-byte code-page bytes reads back the same, so
    // non-RTF bytes may be in either form.
    EXPECT_EQ(rtf::toPlainText(u"שלום"_s.toUtf8()), u"שלום"_s);
    EXPECT_EQ(rtf::toPlainText("\xf9\xec\xe5\xed"), u"שלום"_s);
    // A header cut short is not RTF, so the bytes themselves are the text.
    EXPECT_EQ(rtf::toPlainText("{\\rt"), u"{\\rt"_s);
    // Text before the opening brace makes the whole input plain text, header included.
    EXPECT_EQ(rtf::toPlainText("junk {\\rtf1 a}"), u"junk {\\rtf1 a}"_s);
    // Empty input gives a null QString.
    EXPECT_EQ(rtf::toPlainText(""), QString());
    // A byte-order mark and blanks before the document are allowed.
    EXPECT_EQ(rtf::toPlainText("\xEF\xBB\xBF\r\n{\\rtf1 x}"), u"x"_s);
}

TEST(RtfReader, MalformedDocumentsGiveWhatTheyHold)
{
    // Malformed input keeps what was read before the fault. An unclosed group ends at the end of
    // input, and the brace that closes the outer group ends reading. An escape or control word cut
    // off by the end adds nothing. A bad hex escape is dropped but its letters stay as text.
    // Parameters too large for any integer must still give the text. A huge \bin length consumes
    // the rest of the input. A negative one skips nothing.
    const Case cases[] = {
        {"missing closing braces", R"({\rtf1 a{\b b)", u"ab"_s},
        {"stray closing brace ends it", R"({\rtf1 a}}} b)", u"a"_s},
        {"truncated hex escape", R"({\rtf1 a\'e)", u"a"_s},
        {"bad hex escape", R"({\rtf1 a\'zzb})", u"azzb"_s},
        {"backslash at the end", "{\\rtf1 a\\", u"a"_s},
        {"word at the end", "{\\rtf1 a\\par", u"a\r\n"_s},
        {"unicode without a number", R"({\rtf1 \u x})", u"x"_s},
        {"huge parameters", R"({\rtf1\fs99999999999999999999 \cf-99999999999 a\f99999999999 b})", u"ab"_s},
        {"huge skip count", R"({\rtf1\uc99999 \u1488 abc})", u"\u05D0"_s},
        {"huge binary length", "{\\rtf1 a\\bin999999999999 bcd}", u"a"_s},
        {"negative binary length", "{\\rtf1 a\\bin-5 b}", u"ab"_s},
        {"endless control word", "{\\rtf1 \\aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa b}", u"b"_s},
    };
    for (const Case &c : cases)
        EXPECT_EQ(plain(c.rtf), c.text) << c.name;
}

TEST(RtfReader, DeepNestingDoesNotExhaustTheStack)
{
    // The test name demands that this depth does not exhaust the stack. Five million opening
    // braces are followed by as many closing ones, and the text at the deepest level must still
    // count.
    const qsizetype depth = 5 * 1024 * 1024; // 10 MB of braces
    QByteArray rtf = "{\\rtf1 a";
    rtf.append(depth, '{');
    rtf.append("deep");
    rtf.append(depth, '}');
    rtf.append("b}");
    EXPECT_EQ(rtf::toPlainText(rtf), u"adeepb"_s);

    // Ten million groups left open: reading stops at the end of input and keeps only the text
    // already read.
    QByteArray open = "{\\rtf1 a";
    open.append(10 * 1024 * 1024, '{');
    EXPECT_EQ(rtf::toPlainText(open), u"a"_s);
}

TEST(RtfReader, JunkNeverCrashes)
{
    // A fixed seed makes every run generate the same inputs, so a crash can be reproduced.
    QRandomGenerator random(7);
    const char alphabet[] = "{}\\'*uc0123456789abf -;\xe0\x80\r\n";
    for (int round = 0; round < 300; ++round) {
        QByteArray junk = "{\\rtf1";
        const int length = int(random.bounded(2000));
        for (int i = 0; i < length; ++i)
            junk.append(round % 2 ? char(random.bounded(256)) : alphabet[random.bounded(int(sizeof alphabet) - 1)]);
        (void)rtf::toPlainText(junk);
    }
    // Reaching this point is the only check; the results are ignored.
    SUCCEED();
}

TEST(RtfReader, PlainTextComesBackUnchanged)
{
    // The texts exercise the writer's escapes: empty text, lone LF and CR, text that looks like
    // RTF syntax, non-Latin scripts, a character beyond 16 bits, a private-use character and
    // control characters.
    const QString texts[] = {
        u""_s,
        u"one line"_s,
        u"a\r\nb\r\n"_s,
        u"lone\nfeed and lone\rreturn\r\n\r\n"_s,
        u"after a break\n1 digit and \\par{not a word}"_s,
        u"tab\there"_s,
        u"שלום עולם, ₪ 5"_s,
        u"Кириллица and café and 日本 and \U0001F600"_s,
        QString(u"private \uF7CA byte and control \x01\x1f\x7f"_s),
        u"entry0 | entry1 | \"quoted\""_s,
    };
    // toPlainText must return exactly the text that fromPlainText wrote.
    for (const QString &text : texts)
        EXPECT_EQ(rtf::toPlainText(rtf::fromPlainText(text)), text) << text.toStdString();
}

TEST(RtfReader, PlainTextWriterUsesTheCodePageEscapes)
{
    // The input mixes Hebrew letters, a CR LF, a Cyrillic letter and two braces.
    const QByteArray rtf = rtf::fromPlainText(u"אב\r\nЖ{}"_s);
    // The header declares the code page in which the Hebrew letters are written.
    EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1255"));
    // Characters in that page become hex escapes, and CR LF becomes \par.
    EXPECT_TRUE(rtf.contains("\\'e0\\'e1\\par"));
    EXPECT_TRUE(rtf.contains("\\u1046?\\{\\}"));
    // The document ends with its closing brace and a CR LF.
    EXPECT_TRUE(rtf.endsWith("}\r\n"));
}
