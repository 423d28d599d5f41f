/*
 * Tests the range finders (KeywordRanges, PhraseRanges, WordRanges) on plain strings, then the
 * functions that put formats on a QTextDocument or QTextEdit. The range tests compare the
 * substrings each range covers, which reads more easily than offsets. The document tests read the
 * format back at chosen characters through formatAt, checking colour, italic, weight and point
 * size. They also check that the plain text stays unchanged and that a text box's selection ends
 * collapsed.
 */
#include "text_engine/highlight_ranges.h"
#include "text_engine/highlighting.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <gtest/gtest.h>

using namespace qiv;
using namespace Qt::StringLiterals;
using namespace qiv::mdlStrings;

// Lets gtest print a failing QString as quoted text instead of bytes.
static void PrintTo(const QString &text, std::ostream *out) { *out << '"' << text.toStdString() << '"'; }

namespace qiv::mdlStrings {
// Defined in TextRange's own namespace, so gtest finds it by argument-dependent lookup when
// comparing range lists.
void PrintTo(const TextRange &range, std::ostream *out) { *out << '{' << range.start << ',' << range.length << '}'; }
} // namespace qiv::mdlStrings

namespace {

// The texts a list of ranges covers, easier to read than offsets.
QStringList covered(const QString &text, const QList<TextRange> &ranges)
{
    QStringList out;
    for (const TextRange &range : ranges)
        out.append(text.mid(range.start, range.length));
    return out;
}

QTextCharFormat formatAt(QTextDocument &document, int position)
{
    QTextCursor cursor(&document);
    cursor.setPosition(position + 1); // the format of the character before the cursor
    return cursor.charFormat();
}

} // namespace

TEST(HighlightRanges, KeywordNeedsABlankBeforeAndABlankOrFullStopAfter)
{
    // The comma after v's court, the bracket before u's court and the letters after "courtroom"
    // keep those three out of the coloured list.
    const QString text = u"x court y Court z COURT w court. v court, u (court t courtroom"_s;
    const KeywordMarks marks = KeywordRanges(text, u"court"_s, true, false);
    EXPECT_EQ(covered(text, marks.coloured), (QStringList{u" court "_s, u" COURT "_s, u" Court "_s, u" court."_s}));
    // Italic takes the bare word anywhere, inside "courtroom" too; each form in turn.
    EXPECT_EQ(covered(text, marks.italic), (QStringList(5, u"court"_s) + QStringList{u"COURT"_s, u"Court"_s}));
    // With the fourth argument false here, the bold list stays empty; the next test turns it on.
    EXPECT_TRUE(marks.bold.isEmpty());
    // Occurrences do not overlap: the blank between two is taken by the first.
    EXPECT_EQ(covered(u" court court "_s, KeywordRanges(u" court court "_s, u"court"_s, false, false).coloured),
              QStringList{u" court "_s});
}

TEST(HighlightRanges, KeywordOfSeveralWordsAndHebrew)
{
    // Each word of the keyword is matched on its own, each with its surrounding blanks.
    const QString text = u"the court ruling was read"_s;
    EXPECT_EQ(covered(text, KeywordRanges(text, u"court ruling"_s, false, true).coloured),
              (QStringList{u" court "_s, u" ruling "_s}));
    EXPECT_EQ(covered(text, KeywordRanges(text, u"court ruling"_s, false, true).bold),
              (QStringList{u"court"_s, u"ruling"_s}));
    const QString hebrew = u"אמר השופט בבית המשפט. השופט"_s;
    const KeywordMarks marks = KeywordRanges(hebrew, u"השופט"_s, false, false);
    // The final occurrence ends the text with no blank after it, so only the first is expected,
    // bounded by blanks.
    ASSERT_FALSE(marks.coloured.isEmpty());
    for (const QString &part : covered(hebrew, marks.coloured))
        EXPECT_EQ(part, u" השופט "_s);
}

TEST(HighlightRanges, PhrasesAndWords)
{
    // A one-letter phrase gives no range here.
    EXPECT_TRUE(PhraseRanges(u"Abc ab"_s, u"a"_s).isEmpty());
    // Case is ignored, and a range takes one character past the phrase: "Ab" at 0 becomes {0,3}.
    // The match at 4 ends the text, so it stays {4,2}.
    EXPECT_EQ(PhraseRanges(u"Abc ab"_s, u"ab"_s), (QList<TextRange>{{0, 3}, {4, 2}}));
    // A match inside a word, after "x", gives nothing.
    EXPECT_EQ(PhraseRanges(u"xab"_s, u"ab"_s), QList<TextRange>{});
    // Both words everywhere but the "law" that opens the text.
    const QString text = u"law court law"_s;
    EXPECT_EQ(covered(text, WordRanges(text, u" law court "_s)), (QStringList{u" law"_s, u" court "_s}));
    // Doubled or missing outer blanks in the word list give the same ranges.
    EXPECT_EQ(covered(text, WordRanges(text, u"law  court"_s)), (QStringList{u" law"_s, u" court "_s}));
    // With " LAW " the law that opens the text is found as well, and the ranges carry no leading
    // blank.
    EXPECT_EQ(covered(text, WordRanges(text, u" LAW "_s)), (QStringList{u"law "_s, u"law"_s}));
    EXPECT_TRUE(WordRanges(text, u" l "_s).isEmpty());
}

TEST(Highlighting, KeywordFormatsLeaveTheTextAlone)
{
    QTextDocument document;
    const QString text = u"Plain start\nthe court met in the courtroom. The par b red \\par {b} words"_s;
    document.setPlainText(text);
    // Red is passed, yet the checks below read blue (0, 0, 255) back.
    HighlightKeywordsRtf(document, u"court"_s, Qt::red, true, true);
    HighlightKeywordsRtf(document, u"par b red"_s, Qt::red, false, true);
    EXPECT_EQ(document.toPlainText(), text); // nothing inserted, nothing broken

    const int court = int(text.indexOf(u"court"_s));
    EXPECT_EQ(formatAt(document, court).foreground().color(), QColor(0, 0, 255));
    EXPECT_TRUE(formatAt(document, court).fontItalic());
    EXPECT_EQ(formatAt(document, court).fontWeight(), QFont::Bold);
    const int room = int(text.indexOf(u"courtroom"_s));
    // room + 4 is the last letter of "court" inside "courtroom", so italic covers exactly those
    // five letters.
    EXPECT_TRUE(formatAt(document, room + 4).fontItalic());
    EXPECT_FALSE(formatAt(document, room + 5).fontItalic());
    EXPECT_NE(formatAt(document, room).foreground().color(), QColor(0, 0, 255));
    // The +1 skips the leading blank to the "p" of the phrase.
    const int par = int(text.indexOf(u" par "_s)) + 1;
    EXPECT_EQ(formatAt(document, par).foreground().color(), QColor(0, 0, 255));
    EXPECT_EQ(formatAt(document, int(text.indexOf(u"Plain"_s))).fontWeight(), QFont::Normal);
}

TEST(Highlighting, PhraseWordsAndReset)
{
    QTextDocument document;
    document.setPlainText(u"Abc ab\nlaw court law"_s);
    QTextCursor all(&document);
    all.select(QTextCursor::Document);
    // Sets everything to 9 points, so later checks can tell a kept size from a changed one.
    QTextCharFormat nine;
    nine.setFontPointSize(9);
    all.mergeCharFormat(nine);

    HighlightPhrase(document, u"ab"_s, Qt::red, 0);
    EXPECT_EQ(formatAt(document, 0).foreground().color(), QColor(Qt::red));
    EXPECT_EQ(formatAt(document, 2).foreground().color(), QColor(Qt::red)); // the character after it
    EXPECT_NE(formatAt(document, 3).foreground().color(), QColor(Qt::red));
    // Size 0 leaves the size as it was.
    EXPECT_EQ(formatAt(document, 0).fontPointSize(), 9);

    HighlightWords(document, u"law court"_s, Qt::darkGreen, 14, true);
    const int court = int(document.toPlainText().indexOf(u"court"_s));
    EXPECT_EQ(formatAt(document, court).foreground().color(), QColor(Qt::darkGreen));
    EXPECT_EQ(formatAt(document, court).fontWeight(), QFont::Bold);
    EXPECT_EQ(formatAt(document, court).fontPointSize(), 14);
    // Offset 7 is the "l" of the law just after the line feed at 6.
    EXPECT_EQ(formatAt(document, 7).fontPointSize(), 9); // the "law" that opens its line after a line break

    ResetRichText(document, Qt::black, 0);
    EXPECT_EQ(formatAt(document, court).foreground().color(), QColor(Qt::black));
    EXPECT_EQ(formatAt(document, court).fontWeight(), QFont::Normal);
    EXPECT_EQ(formatAt(document, court).fontPointSize(), 14); // size 0 keeps each size
    // A nonzero size is applied to the whole document, including text never highlighted.
    ResetRichText(document, Qt::black, 11);
    EXPECT_EQ(formatAt(document, court).fontPointSize(), 11);
    EXPECT_EQ(formatAt(document, 0).fontPointSize(), 11);
}

TEST(Highlighting, TextBoxSelectionEndsCollapsed)
{
    QTextEdit box;
    box.setPlainText(u"the court met"_s);
    box.selectAll();
    HighlightKeywordsRtf(box, u"court"_s, Qt::blue, false, false);
    EXPECT_FALSE(box.textCursor().hasSelection());
    box.selectAll();
    ResetRichText(box, Qt::black, 0);
    EXPECT_FALSE(box.textCursor().hasSelection());
    // The number is read with red in its low byte: 255 is red and 0xFF0000 is blue.
    EXPECT_EQ(ColourFromNumber(0xFF0000), QColor(0, 0, 255));
    EXPECT_EQ(ColourFromNumber(255), QColor(255, 0, 0));
}
