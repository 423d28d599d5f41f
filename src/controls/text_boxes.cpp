// Pasting into the program's text boxes.
#include "controls/text_boxes.h"

#include <QMimeData>

namespace qiv {

// A null source and data whose format list is empty both count as nothing to paste, so the base
// control never reads a first format that is absent.
bool holdsPasteableData(const QMimeData *source)
{
    return source && !source->formats().isEmpty();
}

bool RichTextBox::canInsertFromMimeData(const QMimeData *source) const
{
    // The base control is asked only once a format exists.
    return holdsPasteableData(source) && QTextEdit::canInsertFromMimeData(source);
}

void RichTextBox::insertFromMimeData(const QMimeData *source)
{
    // Data with no format is dropped silently.
    if (holdsPasteableData(source))
        QTextEdit::insertFromMimeData(source);
}

bool PlainTextBox::canInsertFromMimeData(const QMimeData *source) const
{
    return holdsPasteableData(source) && QPlainTextEdit::canInsertFromMimeData(source);
}

void PlainTextBox::insertFromMimeData(const QMimeData *source)
{
    if (holdsPasteableData(source))
        QPlainTextEdit::insertFromMimeData(source);
}

} // namespace qiv
