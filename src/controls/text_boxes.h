// The program's editable text boxes: a paste never hands the text control data it cannot take.
#pragma once

#include <QPlainTextEdit>
#include <QTextEdit>

class QMimeData;

namespace qiv {

// Whether a paste or a drop has anything to insert. The clipboard's data
// may be there and hold no format at all: on an X server whose clipboard
// has no owner every paste finds such data, and a program may put an empty
// one there. The text control of the Qt this program is built with reads
// the first of those formats without looking whether there is one, and
// ends the program; such data inserts nothing.
bool holdsPasteableData(const QMimeData *source);

// A rich-text box (QTextEdit) whose paste and drop keep to that rule.
class RichTextBox : public QTextEdit {
    Q_OBJECT
public:
    using QTextEdit::QTextEdit;

protected:
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;
};

// The same for a plain-text box (QPlainTextEdit).
class PlainTextBox : public QPlainTextEdit {
    Q_OBJECT
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;
};

} // namespace qiv
