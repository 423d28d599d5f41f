// The text of word-processor documents: converted to HTML once, then read from the text cache.
#pragma once

#include "platform/keep_waiting.h"
#include "platform/status.h"

#include <QString>

namespace qiv::mdlDocuments {

// The text of a word-processor document (path trimmed of blanks first). The
// cached text when the document, as it is now, has been read before;
// otherwise the installed converter (word_converter.h) exports it as HTML,
// WordHtmlToText makes the text, and the text is cached. An error saying why
// for a missing document, when no converter is installed, and when the
// conversion fails (damaged, timed out, stopped): a failure is never cached,
// so the document is converted again next time. When the converter program
// is missing the user is told once per installed converter
// (user_notifier.h), not once per document.
Result<QString> ReadWordDocumentText(const QString &path, const KeepWaiting &keepWaiting = {});

// The text of the converter's HTML export: "<br>" removed, markup to text
// (mdlCrawler::HtmlToText), the style sheet in front of the body dropped,
// paired line feeds removed and the others made blanks, "&nbsp;" made blanks.
QString WordHtmlToText(const QString &html);

} // namespace qiv::mdlDocuments
