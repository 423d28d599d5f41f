// The research and report files: the research font, bold citation markers, larger report headings, and saving
// over the chosen file.
#include "research/report_file.h"
#include "research/research_rich_text.h"

#include "database/app_state.h"
#include "platform/codec.h"
#include "platform/text_file.h"
#include "support/temp_home.h"
#include "text_engine/rtf_document.h"
#include "text_engine/rtf_reader.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace qiv::research {
namespace {

// charFormat reads the character before the cursor, so the cursor stands one past position.
QTextCharFormat formatAt(QTextDocument &document, int position)
{
    QTextCursor cursor(&document);
    cursor.setPosition(position + 1);
    return cursor.charFormat();
}

// "b" where a character is bold, "." elsewhere.
QString boldMap(QTextDocument &document)
{
    QString map;
    const QString text = document.toPlainText();
    for (int i = 0; i < text.size(); ++i)
        map += text[i] == u'\n' ? u'\n' : formatAt(document, i).fontWeight() >= QFont::Bold ? u'b' : u'.';
    return map;
}

TEST(ResearchRichText, CitationMarkersAfterABlankBecomeBoldInOnePass)
{
    QTextDocument document;
    document.setPlainText(u"(1) a (2)x (3) b(1) (12) (01)\n(2) (4)"_s);
    // Passing 3 leaves (12) plain, as the expected map shows.
    markCitations(document, 3, 0);
    // Markers 1 to 3 at the start or after a blank, each with the character
    // after it; not a number beyond the citations, a glued marker, a leading
    // zero, or a marker after a line break.
    EXPECT_EQ(
        boldMap(document).toStdString(), (u"bbbb..bbbb.bbbb"_s + QString(14, u'.') + u"\n......."_s).toStdString());
}

// applyResearchFont alone sets every character's face, size and styles at normal weight, so even
// the marker that fillResearchDocument made bold ends normal; a colour set earlier survives.
TEST(ResearchRichText, ResearchFontReachesEveryCharacterAndKeepsColours)
{
    QTextDocument document;
    fillResearchDocument(
        document, u"Main Subject: \"Gold\"\n\nGold rose.  (1) \n(1) a.txt\n"_s, QFont(u"Tahoma"_s, 12), 1);
    QTextCursor cursor(&document);
    // Positions 5 to 9 select Subj in Main Subject, which turns red.
    cursor.setPosition(5);
    cursor.setPosition(9, QTextCursor::KeepAnchor);
    QTextCharFormat red;
    red.setForeground(QColor(Qt::red));
    cursor.mergeCharFormat(red);

    QFont arial(u"Arial"_s);
    arial.setPointSize(10);
    arial.setItalic(true);
    arial.setUnderline(true);
    applyResearchFont(document, arial);
    const QString text = document.toPlainText();
    for (int i = 0; i < text.size(); ++i) {
        const QTextCharFormat f = formatAt(document, i);
        if (text[i] == u'\n')
            continue;
        EXPECT_EQ(f.fontPointSize(), 10) << i;
        EXPECT_TRUE(f.fontItalic()) << i;
        EXPECT_TRUE(f.fontUnderline()) << i;
        EXPECT_FALSE(f.fontStrikeOut()) << i;
        EXPECT_EQ(f.fontWeight(), QFont::Normal) << i;
        EXPECT_TRUE(f.fontFamilies().toStringList().contains(u"Arial"_s)) << i;
    }
    // Character 6, inside the red span, is still red.
    EXPECT_EQ(formatAt(document, 6).foreground().color(), QColor(Qt::red));
}

// 10.5 points are stored as 10, because a half rounds to the even neighbour; an empty state gives
// 12 pt Tahoma.
TEST(ResearchRichText, FontValuesRoundTheSizeHalfToEven)
{
    AppState state;
    QFont font(u"Arial"_s);
    font.setPointSizeF(10.5);
    font.setStrikeOut(true);
    storeResearchFont(font, state);
    EXPECT_EQ(state.ResearchFontName, u"Arial"_s);
    EXPECT_EQ(state.ResearchFontSize, 10);
    EXPECT_TRUE(state.ResearchFontStrikethrough);
    EXPECT_EQ(researchFont(AppState {}).family(), u"Tahoma"_s);
    EXPECT_EQ(researchFont(AppState {}).pointSize(), 12);
}

// Saving twice to one RTF name leaves one document that ends in CR LF and reads back to the same
// text, Hebrew included.
TEST(ResearchRichText, SavingTwiceLeavesOneDocumentAndTxtIsPlainText)
{
    test::TempHome home;
    QTextDocument document;
    document.setPlainText(u"Main Subject: \"Gold\"\nשלום gold"_s);
    const QString rtfName = home.path() + u"/research.rtf"_s;
    ASSERT_TRUE(saveResearch(document, rtfName));
    ASSERT_TRUE(saveResearch(document, rtfName));
    const QByteArray rtf = *textfile::readBytes(rtfName);
    EXPECT_EQ(rtf.count("{\\rtf"), 1);
    EXPECT_TRUE(rtf.endsWith("\r\n"));
    QTextDocument back;
    ASSERT_TRUE(rtf::readDocument(rtf, back));
    EXPECT_EQ(back.toPlainText(), document.toPlainText());

    // A .txt name in any letter case is written as plain text, with CR LF line ends and a closing
    // CR LF.
    for (const QString &name : { u"/plain.txt"_s, u"/PLAIN.TxT"_s }) {
        ASSERT_TRUE(saveResearch(document, home.path() + name));
        ASSERT_TRUE(saveResearch(document, home.path() + name));
        const QByteArray bytes = *textfile::readBytes(home.path() + name);
        EXPECT_EQ(codec::decodeDocument(bytes), u"Main Subject: \"Gold\"\r\nשלום gold\r\n"_s);
    }
    // A name without extension, or ending in a full stop, takes RTF.
    for (const QString &name : { u"/noext"_s, u"/dot."_s }) {
        ASSERT_TRUE(saveResearch(document, home.path() + name));
        EXPECT_TRUE(textfile::readBytes(home.path() + name)->startsWith("{\\rtf"));
    }
    // A missing folder or an empty name makes saving fail.
    EXPECT_FALSE(saveResearch(document, home.path() + u"/missing/folder/x.rtf"_s));
    EXPECT_FALSE(saveResearch(document, {}));
}

// Each work file write replaces the previous one.
TEST(ResearchRichText, WorkFileHoldsTheLastResearchOnly)
{
    test::TempHome home;
    QTextDocument document;
    document.setPlainText(u"first"_s);
    ASSERT_TRUE(writeWorkFile(document));
    document.setPlainText(u"second"_s);
    ASSERT_TRUE(writeWorkFile(document));
    ASSERT_FALSE(workFilePath().isEmpty());
    const QByteArray bytes = *textfile::readBytes(workFilePath());
    EXPECT_EQ(rtf::toPlainText(bytes).trimmed(), u"second"_s);
    EXPECT_TRUE(bytes.endsWith("\r\n"));
}

// Spans raise the size of parts of the report text over an 8.5 pt base, and the report file
// replaces any older file.
TEST(ReportFile, HeadingsAndEntriesGrowAndTheFileIsReplaced)
{
    ReportComposition report;
    report.text
        = u" Research Subject: gold\n Research Date: 1/2/2004\n\n 1. a.txt\n\n  body one\r\n\r\n \n Finale \n end\n\n"_s;
    // Each span is start, length and points added. {1,17,5} raises Research Subject: to 13.5, and
    // {10,3,2} adds 2 to Sub at positions 10 to 12, so S is 15.5 while position 13, the j, stays
    // 13.5.
    report.spans = { { 1, 17, 5 }, { 10, 3, 2 }, { report.text.indexOf(u"Finale"_s), 7, 5 },
        { report.text.indexOf(u"1. a.txt"_s), 9, 2 } };
    QTextDocument document;
    fillReportDocument(document, report);
    // Each CR LF is one paragraph end.
    EXPECT_EQ(document.toPlainText(),
        u" Research Subject: gold\n Research Date: 1/2/2004\n\n 1. a.txt\n\n  body one\n\n \n Finale \n end\n\n"_s);
    const QString text = document.toPlainText();
    const auto sizeAt = [&](const QString &found, int offset = 0) {
        return formatAt(document, int(text.indexOf(found)) + offset).fontPointSize();
    };
    EXPECT_EQ(sizeAt(u"Research Subject"_s), 13.5);
    EXPECT_EQ(sizeAt(u"gold"_s), 8.5);
    // A span over a part already raised raises each part from its own size.
    EXPECT_EQ(sizeAt(u"Subject"_s), 15.5);
    EXPECT_EQ(sizeAt(u"Research Subject"_s, 12), 13.5);
    // Its 9-character span adds 2, which gives 10.5.
    EXPECT_EQ(sizeAt(u"1. a.txt"_s), 10.5);
    EXPECT_EQ(sizeAt(u"body"_s), 8.5);
    EXPECT_EQ(sizeAt(u"Finale"_s), 13.5);
    EXPECT_EQ(sizeAt(u"end"_s), 8.5);
    EXPECT_TRUE(formatAt(document, 0).fontFamilies().toStringList().contains(u"MS Sans Serif"_s));

    test::TempHome home;
    const QString path = home.writeFile(u"report.rtf"_s, "{\\rtf1 old report}\r\n");
    // Two writes over an older report leave a single document.
    ASSERT_TRUE(writeReportFile(document, path));
    ASSERT_TRUE(writeReportFile(document, path));
    const QByteArray bytes = *textfile::readBytes(path);
    EXPECT_EQ(bytes.count("{\\rtf"), 1);
    EXPECT_FALSE(bytes.contains("old report"));
    QTextDocument back;
    ASSERT_TRUE(rtf::readDocument(bytes, back));
    EXPECT_EQ(back.toPlainText(), document.toPlainText());
    // An empty name makes writing fail.
    EXPECT_FALSE(writeReportFile(document, {}));
}

} // namespace
} // namespace qiv::research
