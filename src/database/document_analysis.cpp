// Reading a document for a build or an add and extracting its keywords.
#include "database/document_analysis.h"

#include "database/document_text.h"
#include "database/word_document_text.h"
#include "platform/vb.h"
#include "text_engine/keyword_extraction.h"
#include "text_engine/list_strings.h"
#include "text_engine/string_helpers.h"

#include <utility>

namespace qiv {

namespace {

// Text, Word and Markup name kinds whose contents are read. Name takes the path itself as the
// text, and None means there is no text.
enum class Kind { Text, Word, Markup, Name, None };

// The first three tests compare the extension as written, for every caller. Results stops there.
// Build lower-cases the extension and accepts five picture and sound names. Add accepts seven
// names, all as written. For example, "JPG" gives Name under Build but None under Add, and "TXT"
// gives None under all three.
Kind kindOf(const QString &extension, DocumentKinds kinds)
{
    if (extension == u"txt")
        return Kind::Text;
    if (extension == u"doc")
        return Kind::Word;
    if (extension == u"htm" || extension == u"html" || extension == u"xml")
        return Kind::Markup;
    if (kinds == DocumentKinds::Results)
        return Kind::None;
    if (kinds == DocumentKinds::Build) {
        const QString lower = vb::LCase(extension);
        if (lower == u"jpg" || lower == u"gif" || lower == u"bmp" || lower == u"wav" || lower == u"mp3")
            return Kind::Name;
        return Kind::None;
    }
    for (const char16_t *name : { u"gif", u"bmp", u"jpg", u"mp3", u"wav", u"avi", u"mpg" })
        if (extension == name)
            return Kind::Name;
    return Kind::None;
}

} // namespace

// Uses the same kindOf mapping as the readers below, so what this accepts is exactly what
// ReadDocumentText and AnalyseDocument give text for.
bool ReadsKind(const QString &path, DocumentKinds kinds)
{
    return kindOf(mdlStrings::GetExtension(path), kinds) != Kind::None;
}

QString noTextReason()
{
    return QStringLiteral("it has no text that Qiv can read (Qiv reads .txt, .doc, .htm, .html and .xml documents)");
}

bool GivesKeyword(const QString &keywordList)
{
    return !mdlStrings::GetListKeys(keywordList).isEmpty();
}

// Text made only of whitespace counts as empty.
QString noKeywordReason(const QString &text)
{
    if (text.trimmed().isEmpty())
        return QStringLiteral("its text is empty");
    return QStringLiteral(
        "its text gives no keyword (a word of two or more characters that the block list lets through)");
}

// Word is left out because its text comes from a converter, not from the file's own bytes.
bool ReadsFileBytes(const QString &path, DocumentKinds kinds)
{
    const Kind kind = kindOf(mdlStrings::GetExtension(path), kinds);
    return kind == Kind::Text || kind == Kind::Markup;
}

Result<QString> ReadDocumentText(
    const QString &path, DocumentKinds kinds, const KeepWaiting &keepWaiting, QString *noText)
{
    switch (kindOf(mdlStrings::GetExtension(path), kinds)) {
    case Kind::Text:
        return mainMdl::ReadTextDocument(path);
    case Kind::Word:
        return mdlDocuments::ReadWordDocumentText(path, keepWaiting);
    case Kind::Markup:
        return mainMdl::ReadMarkupDocument(path);
    // The path string itself stands in as the document's text.
    case Kind::Name:
        return path;
    // An unread kind is not an error: the result is an empty string that succeeds, with the reason
    // passed through noText.
    case Kind::None:
        if (noText)
            *noText = noTextReason();
        break;
    }
    return QString();
}

// Leaves the read alone when it succeeded or when the kind is text or markup, so those failures
// remain errors. Otherwise the error's message moves into noText and the read becomes an empty
// string that succeeds.
void TakeFailedConversionAsNoText(Result<QString> &read, const QString &path, DocumentKinds kinds, QString *noText)
{
    if (read || ReadsFileBytes(path, kinds))
        return;
    if (noText)
        *noText = read.status().message();
    read = QString();
}

DocumentAnalysis AnalyseDocument(
    const QString &path, DocumentKinds kinds, const QString &blackListWords, const KeepWaiting &keepWaiting)
{
    DocumentAnalysis out;
    const Kind kind = kindOf(mdlStrings::GetExtension(path), kinds);
    // Returns before any read, so an unknown kind never touches the file.
    if (kind == Kind::None) {
        out.noText = noTextReason();
        return out;
    }
    Result<QString> text = ReadDocumentText(path, kinds, keepWaiting, &out.noText);
    TakeFailedConversionAsNoText(text, path, kinds, &out.noText);
    // After the conversion step, only a failed text or markup read can still be an error here.
    if (!text) {
        out.readFailure = text.status().message();
        return out;
    }
    out.text = std::move(text).value();
    // Keywords come from the file's name, not from the text (which is the path). No GivesKeyword
    // check is made, so noText stays empty.
    if (kind == Kind::Name) {
        out.keywordList = mdlStrings::KeywordsFromFileName(path, blackListWords);
        return out;
    }
    out.keywordList = mdlStrings::ExtractKeywords(out.text, blackListWords);
    // Read, but with no keyword to find it by: as good as one without text.
    if (out.noText.isEmpty() && !GivesKeyword(out.keywordList))
        out.noText = noKeywordReason(out.text);
    return out;
}

// Each item is split at its first ';'. For "|cat;3|dog;2|", the items at index 1 and 2 give cat 3
// and dog 2. The empty trailing item has no ';' and is skipped, as are items with a blank word.
// The count is vb::Val of the rest, passed through vb::Int.
QList<KeywordEntry> KeywordEntries(const QString &keywordList)
{
    QList<KeywordEntry> entries;
    // The list opens with "|": the piece before it is no entry.
    mdlStrings::ForEachListItem(keywordList, [&](qsizetype index, QStringView item) {
        const qsizetype semicolon = item.indexOf(u';');
        if (index == 0 || semicolon < 0 || vb::TrimmedView(item.first(semicolon)).isEmpty())
            return;
        entries.append({ item.first(semicolon).toString(), vb::Int(vb::Val(item.sliced(semicolon + 1))) });
    });
    return entries;
}

} // namespace qiv
