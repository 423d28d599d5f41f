// Character formats set on the ranges the highlighting rules find in the box's plain text.
#include "text_engine/highlighting.h"

#include "text_engine/highlight_ranges.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace qiv::mdlStrings {
namespace {

// The document's text with one character per cursor position, so that
// offsets found in it are cursor positions (paragraph ends count one).
QString positionsText(const QTextDocument &box) { return box.toRawText(); }

// Merges format over each range inside one edit block, so the whole pass is a single undo step;
// ends are clamped to characterCount() - 1, which leaves out the document's final paragraph
// separator. With 10 characters (count 11), {8, 5} formats positions 8 to 10.
void apply(QTextDocument &box, const QList<TextRange> &ranges, const QTextCharFormat &format)
{
    if (ranges.isEmpty())
        return;
    QTextCursor cursor(&box);
    cursor.beginEditBlock();
    const int end = box.characterCount() - 1;
    for (const TextRange &range : ranges) {
        const int from = int(std::min<qsizetype>(range.start, end));
        const int to = int(std::min<qsizetype>(range.start + range.length, end));
        // Ranges that start at or past the end, or have no length, set nothing.
        if (from >= to)
            continue;
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        // Merging changes only the properties the format sets and keeps the rest of each
        // character's format.
        cursor.mergeCharFormat(format);
    }
    cursor.endEditBlock();
}

void collapse(QTextEdit &box)
{
    // Clearing the selection moves the anchor onto the cursor's position, so nothing stays
    // selected and the position is kept.
    QTextCursor cursor = box.textCursor();
    cursor.clearSelection();
    box.setTextCursor(cursor);
}

QTextCharFormat colourAndSize(const QColor &colour, int size)
{
    QTextCharFormat format;
    format.setForeground(colour);
    // Size 0 leaves the point size out of the format, so merging keeps each character's own size.
    if (size != 0)
        format.setFontPointSize(size);
    return format;
}

} // namespace

QColor ColourFromNumber(quint32 number)
{
    // Bits above the third byte are ignored: 0x123456 gives red 0x56, green 0x34 and blue 0x12.
    return QColor(int(number & 0xFF), int((number >> 8) & 0xFF), int((number >> 16) & 0xFF));
}

void HighlightKeywordsRtf(QTextDocument &box, const QString &keyword, const QColor &colour, bool italic, bool bold)
{
    Q_UNUSED(colour)
    const KeywordMarks marks = KeywordRanges(positionsText(box), keyword, italic, bold);
    QTextCharFormat blue;
    blue.setForeground(QColor(0, 0, 255));
    apply(box, marks.coloured, blue);
    QTextCharFormat slanted;
    slanted.setFontItalic(true);
    apply(box, marks.italic, slanted);
    QTextCharFormat heavy;
    heavy.setFontWeight(QFont::Bold);
    apply(box, marks.bold, heavy);
}

void HighlightPhrase(QTextDocument &box, const QString &phrase, const QColor &colour, int size)
{
    apply(box, PhraseRanges(positionsText(box), phrase), colourAndSize(colour, size));
}

void HighlightWords(QTextDocument &box, const QString &query, const QColor &colour, int size, bool bold)
{
    QTextCharFormat format = colourAndSize(colour, size);
    // Bold joins the same format, so each range gets one merge.
    if (bold)
        format.setFontWeight(QFont::Bold);
    apply(box, WordRanges(positionsText(box), query), format);
}

void ResetRichText(QTextDocument &box, const QColor &colour, int size)
{
    QTextCharFormat format;
    format.setForeground(colour);
    format.setFontWeight(QFont::Normal);
    format.setFontItalic(false);
    // Unlike colourAndSize, a negative size here also leaves the point size alone.
    if (size > 0)
        format.setFontPointSize(size);
    // apply cuts this range's end to characterCount() - 1, leaving out the final separator; an
    // empty document (count 1) gets nothing.
    apply(box, {TextRange{0, box.characterCount()}}, format);
}

void HighlightKeywordsRtf(QTextEdit &box, const QString &keyword, const QColor &colour, bool italic, bool bold)
{
    HighlightKeywordsRtf(*box.document(), keyword, colour, italic, bold);
    // The selection is collapsed only after the document is formatted, so the box shows no
    // selection over the changed text.
    collapse(box);
}

void HighlightPhrase(QTextEdit &box, const QString &phrase, const QColor &colour, int size)
{
    HighlightPhrase(*box.document(), phrase, colour, size);
    collapse(box);
}

void HighlightWords(QTextEdit &box, const QString &query, const QColor &colour, int size, bool bold)
{
    HighlightWords(*box.document(), query, colour, size, bold);
    collapse(box);
}

void ResetRichText(QTextEdit &box, const QColor &colour, int size)
{
    ResetRichText(*box.document(), colour, size);
    collapse(box);
}

} // namespace qiv::mdlStrings
