/*
 * Checks the string helpers one group at a time: HTML text extraction, word and occurrence
 * counting, reading a text file into one line, and line-end handling fed in pieces. Further groups
 * cover appending to a file, splitting paths, collapsing whitespace, letter tests, proper case and
 * script removal. The file tests work inside a temporary home directory that each test creates for
 * itself. The script test also compares the helper with a reference that lowers the text first,
 * over awkward Unicode input.
 */
#include "text_engine/string_helpers.h"
#include "platform/vb.h"

#include "support/temp_home.h"

#include "platform/text_file.h"
#include "text_engine/line_blanks.h"

#include <gtest/gtest.h>

using namespace qiv;
using namespace Qt::StringLiterals;
using namespace qiv::mdlStrings;

TEST(StringHelpers, HtmlToTextKeepsRunsBetweenTags)
{
    // Only text between a ">" and the next "<" is kept. Text before the first tag and after the
    // last is lost, and entities are not decoded.
    EXPECT_EQ(HtmlToText(u"a<b>c</b>d"_s), u"c"_s);
    EXPECT_EQ(HtmlToText(u"<i>x</i> y"_s), u"x"_s);
    EXPECT_EQ(HtmlToText(u"<>"_s), QString());
    EXPECT_EQ(HtmlToText(u"<p>Hello</p><p>World</p>"_s), u"HelloWorld"_s);
    EXPECT_EQ(HtmlToText(u"<p>a &amp; b</p>"_s), u"a &amp; b"_s);
}

TEST(StringHelpers, Counting)
{
    // The expected 3 for "  two  words " records the count exactly as the helper gives it, not the
    // number of words.
    EXPECT_EQ(WordCount(u"  two  words "_s), 3);
    EXPECT_EQ(WordCount(u"a b c"_s), 3);
    EXPECT_EQ(WordCount(u"   "_s), 0);
    // Matches do not overlap, so "aaa" holds "aa" once. The search is case-sensitive, a null text
    // gives -1, and an empty pattern gives 0.
    EXPECT_EQ(CountOccurrences(u"abcabc"_s, u"bc"_s), 2);
    EXPECT_EQ(CountOccurrences(u"ABC"_s, u"b"_s), 0);
    EXPECT_EQ(CountOccurrences(QString(), u"x"_s), -1);
    EXPECT_EQ(CountOccurrences(u"aaa"_s, u"aa"_s), 1);
    EXPECT_EQ(CountOccurrences(u"abc"_s, QString()), 0);
    // Far beyond 16 bits.
    EXPECT_EQ(CountOccurrences(QString(40000, u'x'), u"x"_s), 40000);
}

TEST(StringHelpers, ReadTextFileJoinsLinesWithBlanks)
{
    test::TempHome home;
    struct Case { QByteArray bytes; QString text; };
    // Every line end, whether CR LF, a lone LF or a lone CR, becomes one blank. A last line
    // without an end gets a blank too, so an empty line yields two blanks in a row. Both
    // single-byte and UTF-8 bytes decode to the same text.
    const Case cases[] = {
        {"one\r\ntwo\r\n", u"one two "_s},
        {"one\ntwo", u"one two "_s},      // a line feed alone ends a line
        {"one\rtwo\r", u"one two "_s},
        {"\xF9\xEC\xE5\xED\r\n", u"שלום "_s},
        {"caf\xC3\xA9\n", u"café "_s},
        {"", QString()},
        {"\n", u" "_s},                   // one empty line
        {"a\n\nb", u"a  b "_s},
        {"a\r\r\nb\n\r", u"a  b  "_s},
        // Line ends at every place among the characters passed four at a time.
        {"abcdefg\r\nhijklmnopq\rrstu\nvwxyz0123", u"abcdefg hijklmnopq rstu vwxyz0123 "_s},
        {"abc\ndefg\r\nhi\n\njklmnop\r\r", u"abc defg hi  jklmnop  "_s},
    };
    for (const Case &c : cases) {
        const QString path = home.writeFile(u"doc.txt"_s, c.bytes);
        EXPECT_EQ(ReadTextFile(path), c.text) << c.bytes.toStdString();
    }
    // A missing file and an empty path both give a null string.
    EXPECT_EQ(ReadTextFile(home.path() + u"/missing.txt"_s), QString());
    EXPECT_EQ(ReadTextFile(QString()), QString());

    // A caller's own text is left as it was.
    const QString kept = u"a\r\nb\rc"_s;
    // CR LF and a lone CR are each one line end, and the last line gets one although it had none.
    EXPECT_EQ(EachLineEndedBy(kept, u'\n'), u"a\nb\nc\n"_s);
    EXPECT_EQ(kept, u"a\r\nb\rc"_s);
}

// Read in pieces, a text ends its lines as it does whole, wherever it is cut,
// a CR LF cut in two included.
TEST(StringHelpers, LineEndsReadInPiecesAreTheWholeTextsLineEnds)
{
    // Each text has CR LF pairs or trailing CRs that a cut can split. The reader therefore has to
    // wait for the next piece before deciding what a trailing CR ends.
    for (const QString &text : { u"a\r\nb\rc\n\nd"_s, u"\r\n\r\n"_s, u"one\rtwo\r"_s }) {
        // Cuts run from 0 to the full size, so an empty first piece and an empty last piece are
        // both tried.
        for (qsizetype cut = 0; cut <= text.size(); ++cut) {
            LineBlanks lines;
            QString out;
            lines.append(QStringView(text).first(cut), out);
            lines.append(QStringView(text).sliced(cut), out);
            // finish closes a line that is still pending after the last piece, such as one ended
            // by a final CR.
            lines.finish(out);
            EXPECT_EQ(out, EachLineEndedBy(text, u' ')) << text.toStdString() << " cut at " << cut;
        }
    }
}

TEST(StringHelpers, AppendToFile)
{
    test::TempHome home;
    // The doubled slash must still reach the file that is read below through a single slash.
    const QString path = home.path() + u"//out.txt"_s;
    ASSERT_TRUE(AppendToFile(u"first"_s, path));
    ASSERT_TRUE(AppendToFile(u"second"_s, path));
    // Each append writes its text followed by CR LF, after what the file already holds.
    EXPECT_EQ(textfile::readBytes(home.path() + u"/out.txt"_s), QByteArray("first\r\nsecond\r\n"));
    // An empty path gives false.
    EXPECT_FALSE(AppendToFile(u"x"_s, QString()));
}

TEST(StringHelpers, PathsTakeTheirExtensionFromTheLastElement)
{
    struct Case { const char16_t *path, *extension, *fileName, *changed; };
    // The extension is whatever follows the last dot of the whole path. A path without such a dot
    // comes back whole, even when a folder name holds a dot. ChangeExtension replaces the text
    // after that dot, or returns only the new extension when there is none. A path ending in a
    // slash has an empty file name.
    const Case cases[] = {
        {u"/x.tar.gz", u"gz", u"x.tar.gz", u"/x.tar.dta"},
        {u"Report.DOC", u"DOC", u"Report.DOC", u"Report.dta"},
        {u"README", u"README", u"README", u"dta"},
        {u"/home/a.b/README", u"/home/a.b/README", u"README", u"dta"},
        {u"/db/Law.dta", u"dta", u"Law.dta", u"/db/Law.dta"},
        {u"/db/", u"/db/", u"", u"dta"},
    };
    for (const Case &c : cases) {
        const QString path = QString::fromUtf16(c.path);
        EXPECT_EQ(GetExtension(path), QString::fromUtf16(c.extension)) << path.toStdString();
        EXPECT_EQ(GetFileName(path), QString::fromUtf16(c.fileName)) << path.toStdString();
        EXPECT_EQ(ChangeExtension(path, u"dta"_s), QString::fromUtf16(c.changed)) << path.toStdString();
    }
    // The new extension is written as given, case included.
    EXPECT_EQ(ChangeExtension(u"/Db/Law.dta"_s, u"DNF"_s), u"/Db/Law.DNF"_s);
    EXPECT_EQ(GetExtension(QString()), QString());
    EXPECT_EQ(ChangeExtension(QString(), u"x"_s), QString());
}

TEST(StringHelpers, Whitespace)
{
    EXPECT_EQ(CollapseWhitespace(u"a\r\nb\t\tc"_s), u"a b c"_s);
    // Blank, NUL, blank collapses to one blank, while the CR is kept and the trailing pair of
    // blanks becomes one.
    EXPECT_EQ(CollapseWhitespace(u"a \0 b\rc  "_s), u"a b\rc "_s);
    // Runs of LF-only blank lines shrink to a single blank line, but CR LF runs are left as they
    // are.
    EXPECT_EQ(CollapseBlankLines(u"a\n\n\n\n\nb\n\nc\r\n\r\n\r\nd"_s), u"a\n\nb\n\nc\r\n\r\n\r\nd"_s);
}

TEST(StringHelpers, LettersAndCase)
{
    // One Hebrew letter passes; two characters, or a Latin letter, fail.
    EXPECT_TRUE(IsHebrewLetter(u"א"_s));
    EXPECT_TRUE(IsHebrewLetter(u"ת"_s));
    EXPECT_FALSE(IsHebrewLetter(u"ab"_s));
    EXPECT_FALSE(IsHebrewLetter(u"a"_s));
    EXPECT_TRUE(IsLatinLetter(u"Z"_s));
    // An accented letter does not count as Latin, and neither does an empty string.
    EXPECT_FALSE(IsLatinLetter(u"é"_s));
    EXPECT_FALSE(IsLatinLetter(QString()));
    EXPECT_TRUE(StartsWithLatinLetter(u"Court"_s));
    EXPECT_FALSE(StartsWithLatinLetter(u"court"_s));
    EXPECT_FALSE(StartsWithLatinLetter(QString()));
    // A two-letter string is upper-cased whole. Longer ones get a capital first letter and lower
    // case for the rest of the string, not for each word.
    EXPECT_EQ(ProperCase(u"ab"_s), u"AB"_s);
    EXPECT_EQ(ProperCase(u"abc"_s), u"Abc"_s);
    EXPECT_EQ(ProperCase(u"new YORK"_s), u"New york"_s);
    EXPECT_EQ(ProperCase(QString()), QString());
}

TEST(StringHelpers, StripScripts)
{
    // Every script block, in any letter case, is removed together with its tags.
    EXPECT_EQ(StripScripts(u"A<script>x</script>B<SCRIPT>y</SCRIPT>C"_s), u"ABC"_s);
    EXPECT_EQ(StripScripts(u"plain"_s), u"plain"_s);
    EXPECT_EQ(StripScripts(u"A<script>x"_s), u"A<script>x"_s);           // never closed
    EXPECT_EQ(StripScripts(u"<script>x</script>"_s), u"<script>x</script>"_s); // empty result
    // Once a block has closed, an unclosed block after it is cut away too, unlike the lone
    // unclosed block in the row above.
    EXPECT_EQ(StripScripts(u"A<script>x</script>B<script>y"_s), u"AB"_s);
    // The marks are found where the lower-case text holds them, without
    // lowering the text: the same cuts as searching vb::LCase of it.
    const auto throughLowered = [](const QString &html) {
        const QString lower = vb::LCase(html);
        const QString open = u"<script"_s, close = u"</script>"_s;
        qsizetype start = lower.indexOf(open);
        if (start < 0 || lower.indexOf(close, start) < 0)
            return html;
        QString result = html.left(start);
        for (qsizetype end; (end = lower.indexOf(close, start)) >= 0;) {
            // The next opening mark is searched only after this close, so each block runs from its
            // opening mark to the first close after it.
            const qsizetype next = lower.indexOf(open, end + close.size());
            result += html.mid(end + close.size(), next < 0 ? -1 : next - end - close.size());
            if (next < 0)
                break;
            start = next;
        }
        return result.isEmpty() ? html : result;
    };
    const QString odd[] = {
        u"A<scr\u0130pt>x</SCR\u0130PT>B"_s, u"A<\u017Fcript>x</script>B"_s, u"A<\u212Acript>x</script>B"_s,
        u"A<script>\U0001F600</script"_s + QChar(0xD83D) + u">B</script>C"_s, u"<SCRIPT</SCRIPT</script>>x"_s,
        u"a<scrip"_s, u"<script>x</script><script>y</script>z"_s,
    };
    // The helper and the reference must agree on each of these inputs.
    for (const QString &html : odd)
        EXPECT_EQ(StripScripts(html), throughLowered(html)) << html.toStdString();
}
