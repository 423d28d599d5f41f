// A document's plain text by its kind: text files, markup files, word-processor documents, web pages, file names.
#pragma once

#include "platform/keep_waiting.h"
#include "platform/status.h"

#include <QString>

namespace qiv {
struct AppState;
}

namespace qiv::mainMdl {

// Text and markup files are read up to this many bytes: a larger file gives
// its first part (cut at a character), so one huge file neither fills the
// memory nor stalls a search or a build.
inline constexpr qint64 DocumentByteCap = 16 * 1024 * 1024;

// Whether the path is a file read as text: not a web address, and the
// extension "txt", "htm", "html" or "xml" exactly. The deep scan and the
// questions read such a file's own characters (ReadTextDocument), markup
// included.
bool IsTextFileKind(const QString &path);

// The document's text, by these tests in order:
//  - a web address (IsWebAddress, http or https): the page fetched
//    (mdlCrawler::FetchUrl), turned into text and reduced to its lines of
//    running sentences, whatever the address ends with;
//  - extension "txt" (exactly, so "REPORT.TXT" is not one): the file read as
//    text (ReadTextDocument);
//  - extension "htm", "html" or "xml": the page's text (ReadMarkupDocument);
//  - extension "doc": mdlDocuments::ReadWordDocumentText;
//  - anything else: the words of its folder and file names (KeywordsFromFileName
//    with state.BlackListWords, each entry made a blank-separated word).
// Or why the document was not read: a text or markup file that cannot be
// opened or read to its end (documentchecks' reasons), a word-processor
// document that is missing or whose conversion failed, a web page that could
// not be fetched; Cancelled when keepWaiting stopped a conversion or a
// download. keepWaiting is polled while a page downloads or a document
// converts.
Result<QString> ReadDocumentTextByType(
    const QString &path, const AppState &state, const KeepWaiting &keepWaiting = {});

// A text file's text as the readers take it (mdlStrings::ReadTextFile, up to
// DocumentByteCap: every line followed by lineEnd), or an IoError saying why
// it cannot be read.
Result<QString> ReadTextDocument(const QString &path, QChar lineEnd = u' ');
// The text a reader sees of a page saved on disk (htm, html, xml): the file
// read up to DocumentByteCap, its scripts and tags gone and its entities and
// character references made characters (mdlCrawler::HtmlToText). Everything
// that takes a page's words (builds, adds, research, reports, summaries)
// reads it here, so they all read the same words. An IoError saying why the
// file cannot be read.
Result<QString> ReadMarkupDocument(const QString &path);

// What a reader says of a document whose text it could not have: "PATH: why",
// a line of the lists of unread documents.
QString UnreadDocumentLine(const QString &path, const Status &why);
// The same as one sentence, for a message about that document alone.
QString UnreadDocumentText(const QString &path, const Status &why);

} // namespace qiv::mainMdl
