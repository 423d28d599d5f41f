// Document text by kind.
#include "database/document_text.h"

#include "database/app_state.h"
#include "database/crawler_text.h"
#include "database/document_kind.h"
#include "database/fetch_url.h"
#include "database/word_document_text.h"
#include "text_engine/keyword_extraction.h"
#include "text_engine/string_helpers.h"

namespace qiv::mainMdl {

bool IsTextFileKind(const QString &path)
{
    if (IsWebAddress(path))
        return false;
    const QString extension = mdlStrings::GetExtension(path);
    return extension == u"txt" || extension == u"htm" || extension == u"html" || extension == u"xml";
}

QString MarkupFileText(const QString &path)
{
    return mdlCrawler::HtmlToText(mdlStrings::ReadTextFile(path, DocumentByteCap));
}

QString GetDocumentTextByType(const QString &path, const AppState &state, const KeepWaiting &keepWaiting)
{
    // An address is never a file on this computer, whatever it ends with.
    if (IsWebAddress(path))
        return mdlCrawler::ExtractTextLines(mdlCrawler::HtmlToText(mdlCrawler::FetchUrl(path, keepWaiting)));

    const QString extension = mdlStrings::GetExtension(path);
    if (extension == u"txt")
        return mdlStrings::ReadTextFile(path, DocumentByteCap);
    if (IsTextFileKind(path))
        return MarkupFileText(path);
    if (extension == u"doc")
        return mdlDocuments::GetWordDocumentText(path, keepWaiting);

    QString words = mdlStrings::KeywordsFromFileName(path, state.BlackListWords);
    words.replace(QStringLiteral(";1|"), QStringLiteral(" "));
    words.replace(u'|', u' ');
    return words;
}

} // namespace qiv::mainMdl
