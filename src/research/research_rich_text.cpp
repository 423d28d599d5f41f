// Research font, citation marks and the research files.
#include "research/research_rich_text.h"

#include "database/app_state.h"
#include "platform/codec.h"
#include "platform/program_folders.h"
#include "platform/text_file.h"
#include "platform/vb.h"
#include "text_engine/rtf_document.h"
#include "text_engine/string_helpers.h"

#include <QTextCursor>
#include <QTextDocument>

using namespace Qt::StringLiterals;

namespace qiv::research {

QFont researchFont(const AppState &state)
{
    QFont font(state.ResearchFontName.isEmpty() ? u"Tahoma"_s : state.ResearchFontName);
    font.setPointSize(state.ResearchFontSize > 0 ? state.ResearchFontSize : 12);
    font.setBold(state.ResearchFontBold);
    font.setItalic(state.ResearchFontItalic);
    font.setUnderline(state.ResearchFontUnderline);
    font.setStrikeOut(state.ResearchFontStrikethrough);
    return font;
}

void storeResearchFont(const QFont &font, AppState &state)
{
    state.ResearchFontName = font.family();
    // Halves go to the even size: 10.5 is stored as 10, 11.5 as 12.
    state.ResearchFontSize = int(vb::RoundHalfEven(font.pointSizeF()));
    state.ResearchFontBold = font.bold();
    state.ResearchFontItalic = font.italic();
    state.ResearchFontUnderline = font.underline();
    state.ResearchFontStrikethrough = font.strikeOut();
}

void applyResearchFont(QTextDocument &document, const QFont &font)
{
    QTextCharFormat format;
    format.setFontFamilies({ font.family() });
    // A font sized in pixels reports a point size of -1, so 12 points is used instead.
    format.setFontPointSize(font.pointSizeF() > 0 ? font.pointSizeF() : 12);
    format.setFontWeight(font.bold() ? QFont::Bold : QFont::Normal);
    format.setFontItalic(font.italic());
    format.setFontUnderline(font.underline());
    format.setFontStrikeOut(font.strikeOut());
    QTextCursor cursor(&document);
    cursor.select(QTextCursor::Document);
    // Merging sets only the properties given in the format, which is why colours stay.
    cursor.mergeCharFormat(format);
    // Text typed later at the start takes the same font.
    document.setDefaultFont(font);
}

void markCitations(QTextDocument &document, qsizetype count, int size)
{
    // The raw text keeps each paragraph break as one character, so its indexes line up with cursor
    // positions in this plain document.
    const QString text = document.toRawText();
    QTextCharFormat format;
    format.setForeground(QColor(Qt::black));
    format.setFontWeight(QFont::Bold);
    if (size != 0)
        format.setFontPointSize(size);
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    // The character count includes the final paragraph separator, which cannot be selected past,
    // so one less is the last usable position.
    const qsizetype end = document.characterCount() - 1;
    for (qsizetype p = text.indexOf(u'('); p >= 0; p = text.indexOf(u'(', p + 1)) {
        if (p > 0 && text[p - 1] != u' ')
            continue;
        qsizetype q = p + 1;
        // Digits from other scripts also pass isDigit; the check below 0x80 keeps to ASCII digits.
        while (q < text.size() && text[q].isDigit() && text[q] < u'\x80')
            ++q;
        // Needs at least one digit, a closing ")", no leading zero and at most 18 digits, so
        // toLongLong cannot overflow; "(12)" at p = 0 has q = 3.
        if (q == p + 1 || q >= text.size() || text[q] != u')' || text[p + 1] == u'0' || q - p > 19)
            continue;
        const qint64 number = text.mid(p + 1, q - p - 1).toLongLong();
        if (number < 1 || number > count)
            continue;
        // The character after the marker goes with it.
        cursor.setPosition(int(p));
        // Ending at q + 2 takes the ")" and one more character: "(3) x" at p = 0 selects positions
        // 0 to 4, that is "(3) ", capped at the document's end.
        cursor.setPosition(int(std::min(q + 2, end)), QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(format);
    }
    cursor.endEditBlock();
}

void fillResearchDocument(QTextDocument &document, const QString &text, const QFont &font, qsizetype citations)
{
    // Setting plain text drops every earlier format, so the font and the marks are applied to
    // fresh text in this order.
    document.setPlainText(text);
    applyResearchFont(document, font);
    markCitations(document, citations, font.pointSize());
}

QByteArray researchFileBytes(const QTextDocument &document, const QString &fileName)
{
    QByteArray bytes;
    // The extension is compared in capitals, so "txt", "Txt" and "TXT" all save plain text.
    if (vb::UCase(mdlStrings::GetExtension(fileName)) == u"TXT"_s) {
        QString text = document.toPlainText();
        // The document gives lines ended by a lone newline, which the file needs as CR LF.
        text.replace(u'\n', u"\r\n"_s);
        bytes = codec::encodeLine(text);
    } else {
        bytes = rtf::writeDocument(document);
    }
    return bytes + "\r\n";
}

bool saveResearch(const QTextDocument &document, const QString &fileName)
{
    // An empty name, as a cancelled dialog gives, returns false without writing anything.
    return !fileName.isEmpty() && textfile::writeAtomically(fileName, researchFileBytes(document, fileName));
}

QString workFilePath()
{
    const QString folder = folders::workFolder();
    return folder.isEmpty() ? QString() : folder + u"/TempResearch.rtf"_s;
}

bool writeWorkFile(const QTextDocument &document)
{
    const QString path = workFilePath();
    // With no work folder the path is empty and nothing is written.
    return !path.isEmpty() && textfile::writeAtomically(path, rtf::writeDocument(document) + "\r\n");
}

} // namespace qiv::research
