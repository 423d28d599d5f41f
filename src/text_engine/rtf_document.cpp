// Reading RTF into a QTextDocument through the shared parser, and writing one out.
#include "text_engine/rtf_document.h"

#include "platform/codec.h"
#include "text_engine/rtf_escape.h"
#include "text_engine/rtf_parser.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <cmath>

namespace qiv::rtf {
namespace {

// Takes the parser's calls and builds the document through a single cursor, turning parser formats
// into Qt formats. The font and colour tables are held by reference and read at each call, so
// table entries the parser adds apply to the text that follows them.
class DocumentSink final : public Sink {
public:
    DocumentSink(QTextDocument &document, const Tables &tables) : m_cursor(&document), m_tables(tables) {}

    void text(QStringView text, const CharFormat &format) override
    {
        m_cursor.insertText(text.toString(), charFormat(format));
    }
    void lineBreak(const CharFormat &format) override
    {
        // A line break inside a paragraph becomes QChar::LineSeparator, which stays in the same
        // block. writeDocument turns it back into \line.
        m_cursor.insertText(QString(QChar::LineSeparator), charFormat(format));
    }
    void paragraphEnd(const ParagraphFormat &format) override
    {
        // The format goes on the block that is ending before insertBlock starts the next one. Each
        // paragraph therefore gets the format in force at its \par.
        m_cursor.setBlockFormat(blockFormat(format));
        m_cursor.insertBlock();
    }
    // The last paragraph has no \par, so its format is set here and no new block is started.
    void documentEnd(const ParagraphFormat &format) override { m_cursor.setBlockFormat(blockFormat(format)); }

    QTextCursor &cursor() { return m_cursor; }

private:
    // Neighbouring runs usually share a format, so the last conversion is cached and the whole
    // CharFormat is compared. The returned reference is only good until a call with a different
    // format.
    const QTextCharFormat &charFormat(const CharFormat &format)
    {
        if (m_hasLast && format == m_last)
            return m_lastFormat;
        QTextCharFormat out;
        // A font number below 0 means none was chosen, so the default font is used. A number
        // missing from the table, or an entry with no name, leaves the family unset.
        const int fontNumber = format.font < 0 ? m_tables.defaultFont : format.font;
        const auto font = m_tables.fonts.constFind(fontNumber);
        if (font != m_tables.fonts.constEnd() && !font->name.isEmpty())
            out.setFontFamilies(QStringList{font->name});
        // halfPoints counts half-points: 24 gives 12 points.
        out.setFontPointSize(format.halfPoints / 2.0);
        // Index 0, and any index past the end of the table, leaves the foreground unset. So does
        // an entry that got no channel values.
        if (format.colour > 0 && format.colour < m_tables.colours.size()) {
            const ColourEntry &colour = m_tables.colours[format.colour];
            if (!colour.isAuto)
                out.setForeground(QColor(colour.red, colour.green, colour.blue));
        }
        out.setFontWeight(format.bold ? QFont::Bold : QFont::Normal);
        out.setFontItalic(format.italic);
        out.setFontUnderline(format.underline);
        m_last = format;
        m_lastFormat = out;
        m_hasLast = true;
        return m_lastFormat;
    }

    // Left alignment sets nothing and keeps Qt's default.
    static QTextBlockFormat blockFormat(const ParagraphFormat &format)
    {
        QTextBlockFormat out;
        switch (format.alignment) {
        case Alignment::Left: break;
        case Alignment::Right: out.setAlignment(Qt::AlignRight); break;
        case Alignment::Centre: out.setAlignment(Qt::AlignHCenter); break;
        case Alignment::Justify: out.setAlignment(Qt::AlignJustify); break;
        }
        if (format.rightToLeft)
            out.setLayoutDirection(Qt::RightToLeft);
        return out;
    }

    QTextCursor m_cursor;
    const Tables &m_tables;
    CharFormat m_last;
    QTextCharFormat m_lastFormat;
    bool m_hasLast = false;
};

// Gives the format's first family, or the fallback when the format has none or the first one is
// empty.
QString familyOf(const QTextCharFormat &format, const QString &fallback)
{
    const QStringList families = format.fontFamilies().toStringList();
    if (!families.isEmpty() && !families.first().isEmpty())
        return families.first();
    return fallback;
}

// The fonts and colours a document uses, numbered as the tables will list them.
struct WriterTables {
    // Font names in order of first use; each name's position is its \f number.
    QStringList fonts;
    QList<QColor> colours{QColor()}; // entry 0: the automatic colour

    // A linear search keeps each family once. A new family is appended and gets the next number.
    int fontIndex(const QString &family)
    {
        const qsizetype at = fonts.indexOf(family);
        if (at >= 0)
            return int(at);
        fonts.append(family);
        return int(fonts.size() - 1);
    }
    // A format with no foreground brush gives \cf0. Other colours are compared by RGB only,
    // without alpha, and reuse an earlier index, so two red runs both get 1.
    int colourIndex(const QTextCharFormat &format)
    {
        if (format.foreground().style() == Qt::NoBrush)
            return 0;
        const QColor colour = format.foreground().color().toRgb();
        for (qsizetype i = 1; i < colours.size(); ++i)
            if (colours[i].rgb() == colour.rgb())
                return int(i);
        colours.append(colour);
        return int(colours.size() - 1);
    }
};

void appendParagraphFormat(QByteArray &out, const QTextBlockFormat &format)
{
    out.append("\\pard");
    // Only the horizontal bits are tested, in the order right, centre, justify. Left writes
    // nothing, because \pard has already reset alignment.
    const Qt::Alignment alignment = format.alignment() & Qt::AlignHorizontal_Mask;
    if (alignment & Qt::AlignRight)
        out.append("\\qr");
    else if (alignment & Qt::AlignHCenter)
        out.append("\\qc");
    else if (alignment & Qt::AlignJustify)
        out.append("\\qj");
    if (format.layoutDirection() == Qt::RightToLeft)
        out.append("\\rtlpar");
}

void appendCharFormat(QByteArray &out, const QTextCharFormat &format, const QTextDocument &document,
                      WriterTables &tables)
{
    const QFont fallback = document.defaultFont();
    double points = format.fontPointSize();
    if (points <= 0)
        points = fallback.pointSizeF() > 0 ? fallback.pointSizeF() : 12.0;
    // Right-to-left script such as Hebrew takes its font, size, bold and
    // italic from the associated properties that \\rtlch introduces; other
    // text from those after \\ltrch. Both are written so every reader agrees.
    const QByteArray font = QByteArray::number(tables.fontIndex(familyOf(format, fallback.family())));
    // Rounded to half-points and never below 1: 10.3 points gives 21.
    const QByteArray halfPoints = QByteArray::number(std::max(1L, std::lround(points * 2)));
    // Weights from DemiBold up are written as bold; lighter weights as normal.
    const bool bold = format.fontWeight() >= QFont::DemiBold;
    const bool italic = format.fontItalic();
    out.append("\\plain\\rtlch\\af" + font + "\\afs" + halfPoints);
    if (bold)
        out.append("\\ab");
    if (italic)
        out.append("\\ai");
    out.append("\\ltrch\\f" + font + "\\fs" + halfPoints + "\\cf");
    out.append(QByteArray::number(tables.colourIndex(format)));
    if (bold)
        out.append("\\b");
    if (italic)
        out.append("\\i");
    if (format.fontUnderline())
        out.append("\\ul");
    // The space ends the last control word, so the text after it is not read as part of that word.
    out.append(' ');
}

// Splits the text at line separators, object replacement characters and newlines, and escapes each
// piece. Separators and newlines become \line; object replacement characters are dropped.
void appendFragmentText(QByteArray &out, const QString &text)
{
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != QChar::LineSeparator && c != QChar::ObjectReplacementCharacter && c != u'\n')
            continue;
        appendEscaped(out, QStringView(text).sliced(start, i - start));
        if (c != QChar::ObjectReplacementCharacter) // pictures are not written
            out.append("\\line ");
        start = i + 1;
    }
    appendEscaped(out, QStringView(text).sliced(start));
}

} // namespace

bool readDocument(QByteArrayView rtf, QTextDocument &document)
{
    // Undo is turned off so loading adds no undo steps, then set back to its earlier state at the
    // end.
    const bool undo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    document.clear();
    bool isRtfDocument = isRtf(rtf);
    if (isRtfDocument) {
        Tables tables;
        DocumentSink sink(document, tables);
        // The edit block makes all inserted text and blocks a single change.
        sink.cursor().beginEditBlock();
        parse(rtf, sink, tables);
        sink.cursor().endEditBlock();
    } else {
        document.setPlainText(codec::decodeDocument(rtf));
    }
    document.setUndoRedoEnabled(undo);
    return isRtfDocument;
}

QByteArray writeDocument(const QTextDocument &document)
{
    WriterTables tables;
    // Registering the default font first makes it \f0, which matches the \deff0 in the header.
    tables.fontIndex(document.defaultFont().family());
    QByteArray body;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // \par goes between paragraphs, never after the last one, so reading the output back adds
        // no empty block.
        if (block != document.begin())
            body.append("\\par\r\n");
        appendParagraphFormat(body, block.blockFormat());
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            appendCharFormat(body, fragment.charFormat(), document, tables);
            appendFragmentText(body, fragment.text());
        }
    }

    // The header declares 1255, the page appendEscaped writes its \'hh bytes in. Every font is
    // marked \fcharset177, which codePageOfCharset also maps to 1255.
    QByteArray out("{\\rtf1\\ansi\\ansicpg1255\\deff0{\\fonttbl");
    for (qsizetype i = 0; i < tables.fonts.size(); ++i) {
        out.append("{\\f" + QByteArray::number(i) + "\\fnil\\fcharset177 ");
        // A ';' ends a name in the font table, so any semicolons are removed from the name.
        appendEscaped(out, QString(tables.fonts[i]).remove(u';'));
        out.append(";}");
    }
    // The colour table starts with an empty entry, the automatic colour, to match colours[0].
    out.append("}\r\n{\\colortbl ;");
    for (qsizetype i = 1; i < tables.colours.size(); ++i) {
        const QColor &c = tables.colours[i];
        out.append("\\red" + QByteArray::number(c.red()) + "\\green" + QByteArray::number(c.green()) + "\\blue"
                   + QByteArray::number(c.blue()) + ";");
    }
    out.append("}\r\n\\viewkind4\\uc1");
    if (body.isEmpty() || body.front() != '\\')
        out.append(' ');
    out.append(body);
    out.append("}\r\n");
    return out;
}

} // namespace qiv::rtf
