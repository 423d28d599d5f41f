// A document's text and keyword list as a build or an add takes them, by the document's extension.
#pragma once

#include "platform/keep_waiting.h"
#include "platform/status.h"

#include <QList>
#include <QString>

namespace qiv {

struct DocumentAnalysis {
    QString text;
    QString keywordList; // "|word;count|..." as the extractors give it; empty for a kind with no keywords
    // Why a text or markup file that opened could not be read to its end
    // (documentchecks::readFailedReason); empty when it was read or needs no
    // reading. Such a document is left out, never taken as an empty one.
    QString readFailure;
    // Why a document that is taken has no text: Qiv reads no text of its
    // kind, its word-processor conversion failed (noTextReason, or the
    // converter's reason), or its text gives no keyword (noKeywordReason).
    // It goes in without keywords, and is named.
    QString noText;
};

// Which kinds a caller knows. The build takes "txt", "doc", "htm", "html"
// and "xml" as written and the picture and sound names "jpg", "gif", "bmp",
// "wav", "mp3" in any case; the add takes "txt", "doc", "html", "htm",
// "xml" and "gif", "bmp", "jpg", "mp3", "wav", "avi", "mpg", all as written.
// The results database reads only "txt", "doc" and the markup kinds, and
// takes nothing for a picture or sound file.
enum class DocumentKinds { Build, Add, Results };

// Whether the caller reads documents of this path's kind: its text, or for a
// picture or sound the words of its names. A document of any other kind (a
// ".docx", a ".pdf") has no text that Qiv can read: it goes into a database
// without a keyword, and the user is told so.
bool ReadsKind(const QString &path, DocumentKinds kinds);
// Why a document of a kind the caller does not read has no text.
QString noTextReason();
// Whether a keyword list ("|word;count|...") gives a keyword: a word of two
// or more characters, as the stored keyword list (mdlStrings::GetListKeys)
// and the keyword panel take them. A document whose list gives none is in a
// database that no search of a keyword finds it in.
bool GivesKeyword(const QString &keywordList);
// Why a document read gives no keyword: its text is empty, or none of its
// words that the block list lets through has two or more characters (random
// bytes converted become single characters, or one run without a blank).
QString noKeywordReason(const QString &text);
// Whether the caller reads this path's text from the file's own bytes (a
// text or markup file), so that the read itself tells when the file cannot
// be opened.
bool ReadsFileBytes(const QString &path, DocumentKinds kinds);

// Text files and markup are read up to mainMdl::DocumentByteCap; markup
// becomes the page's text (mainMdl::ReadMarkupDocument); word-processor documents come from
// mdlDocuments::ReadWordDocumentText. A picture or sound file's text is its
// path and its keywords the words of its names (every count 1). Any other
// kind, and a file that cannot be read, gives an empty text and no keywords;
// a text or markup file that cannot be read says why in readFailure, any
// other document without text in noText. So does a document read whose
// keyword list gives no keyword (GivesKeyword): what decides is the list the
// build and the add store, so a short text with one word of its own is
// never named.
DocumentAnalysis AnalyseDocument(
    const QString &path, DocumentKinds kinds, const QString &blackListWords, const KeepWaiting &keepWaiting = {});

// The same document's text alone, for the builds that count words their own
// way and the readers that take its text by these kinds; or why it cannot be
// read: a text or markup file that cannot be (documentchecks' reasons), a
// word-processor document that is missing or whose conversion failed or was
// stopped (mdlDocuments::ReadWordDocumentText). A document of a kind without
// text gives "", and *noText (when given) says why.
Result<QString> ReadDocumentText(
    const QString &path, DocumentKinds kinds, const KeepWaiting &keepWaiting = {}, QString *noText = nullptr);
// How a build and an add take a read that failed: a document whose text is
// not its file's own bytes (a conversion that failed) goes in without
// keywords, its reason in *noText, and the read becomes ""; a text or markup
// file that cannot be read stays an error, and is left out.
void TakeFailedConversionAsNoText(Result<QString> &read, const QString &path, DocumentKinds kinds, QString *noText);

// One entry of a keyword list: the text before its ";" and the whole number after it.
struct KeywordEntry {
    QString word;
    double count = 0;
};

// The entries between the list's empty first and last elements, word and
// count taken from the same entry (so a short word that the key list leaves
// out never shifts the counts of the words after it). An entry without a
// word (an empty piece of a file name) names no keyword and is left out.
QList<KeywordEntry> KeywordEntries(const QString &keywordList);

} // namespace qiv
