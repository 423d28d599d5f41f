// A document's plain text by its kind: text files, markup files, word-processor documents, web pages, file names.
#pragma once

#include "platform/keep_waiting.h"

#include <QString>

namespace qiv {
struct AppState;
}

namespace qiv::mainMdl {

// Text and markup files are read up to this many bytes: a larger file gives
// its first part (cut at a character), so one huge file neither fills the
// memory nor stalls a search or a build.
inline constexpr qint64 DocumentByteCap = 16 * 1024 * 1024;

// Whether GetDocumentTextByType reads the path as a text file: not a web
// address, and the extension "txt", "htm", "html" or "xml" exactly. Its text
// is then mdlStrings::ReadTextFile(path, DocumentByteCap).
bool IsTextFileKind(const QString &path);

// The document's text, by these tests in order:
//  - a web address (IsWebAddress, http or https): the page fetched
//    (mdlCrawler::FetchUrl), turned into text and reduced to its lines of
//    running sentences, whatever the address ends with;
//  - extension "txt", "htm", "html" or "xml" (exactly, so "REPORT.TXT" is
//    not one): the file read as text (mdlStrings::ReadTextFile, markup kept);
//  - extension "doc": mdlDocuments::GetWordDocumentText;
//  - anything else: the words of its folder and file names (KeywordsFromFileName
//    with state.BlackListWords, each entry made a blank-separated word).
// "" when the file or page cannot be read. keepWaiting is polled while a page
// downloads or a document converts.
QString GetDocumentTextByType(const QString &path, const AppState &state, const KeepWaiting &keepWaiting = {});

} // namespace qiv::mainMdl
