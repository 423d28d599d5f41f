// RTF in and out of a QTextDocument, the program's rich-text box.
#pragma once

#include <QByteArray>
#include <QByteArrayView>

class QTextDocument;

namespace qiv::rtf {

// Replaces the document's content with the RTF document: text, paragraphs
// (alignment, right-to-left), font names and sizes, colours, bold, italic,
// underline. Bytes that are not RTF become the document's plain text
// (codec::decodeDocument), as a rich-text box loads a plain file; the result
// says whether the bytes were RTF. Malformed RTF gives the text it holds.
bool readDocument(QByteArrayView rtf, QTextDocument &document);

// The document as RTF (\ansicpg1255, font and colour tables, \fs, \b, \i,
// \ul, \par between paragraphs) that readDocument and other RTF readers read
// back with the same text and character formats.
QByteArray writeDocument(const QTextDocument &document);

} // namespace qiv::rtf
