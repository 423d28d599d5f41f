// Document text by kind.
#include "database/document_text.h"

#include "database/app_state.h"
#include "database/crawler_text.h"
#include "database/document_checks.h"
#include "database/document_kind.h"
#include "database/fetch_url.h"
#include "database/word_document_text.h"
#include "platform/text_file.h"
#include "text_engine/keyword_extraction.h"
#include "text_engine/string_helpers.h"

#include <cerrno>
#include <utility>

namespace qiv::mainMdl {
namespace {

// The fetcher's or converter's own words, after what failed.
Status withReason(const Status &why, const QString &what)
{
    // The reason follows the caller's prefix; Cancelled and NotFound keep their codes so a stopped
    // download stays a cancellation, and every other code is reported as IoError.
    const QString message = what + why.message();
    switch (why.code()) {
    case Status::Code::Cancelled:
        return Status::cancelled(message);
    case Status::Code::NotFound:
        return Status::notFound(message);
    default:
        return Status::ioError(message);
    }
}

} // namespace

bool IsTextFileKind(const QString &path)
{
    if (IsWebAddress(path))
        return false;
    const QString extension = mdlStrings::GetExtension(path);
    return extension == u"txt" || extension == u"htm" || extension == u"html" || extension == u"xml";
}

Result<QString> ReadTextDocument(const QString &path, QChar lineEnd)
{
    std::optional<QString> text = textfile::readDocument(path, DocumentByteCap);
    if (!text) {
        // errno is taken at once, before unreadableReason's own file checks can overwrite it.
        const int readError = errno;
        // A missing file or a folder says so; a read that failed gives its error.
        const QString why = documentchecks::unreadableReason(path);
        return Status::ioError(why.isEmpty() ? documentchecks::readFailedReason(readError) : why);
    }
    // Every line is ended by lineEnd, a blank by default, so two lines "a" and "b" give "a b ".
    return mdlStrings::EachLineEndedBy(std::move(*text), lineEnd);
}

Result<QString> ReadMarkupDocument(const QString &path)
{
    // Read with blank line ends, so words split across lines stay apart once the tags are
    // stripped.
    const Result<QString> markup = ReadTextDocument(path);
    if (!markup)
        return markup;
    return mdlCrawler::HtmlToText(markup.value());
}

Result<QString> ReadDocumentTextByType(const QString &path, const AppState &state, const KeepWaiting &keepWaiting)
{
    // An address is never a file on this computer, whatever it ends with.
    if (IsWebAddress(path)) {
        const Result<QString> page = mdlCrawler::FetchUrl(path, keepWaiting);
        if (!page)
            return withReason(page.status(), QStringLiteral("its page could not be fetched: "));
        // The fetched markup is made text first, then cut down to its lines of running sentences.
        return mdlCrawler::ExtractTextLines(mdlCrawler::HtmlToText(page.value()));
    }

    const QString extension = mdlStrings::GetExtension(path);
    // The test is exact, so "TXT" or "Txt" fall through to the file-name words below.
    if (extension == u"txt")
        return ReadTextDocument(path);
    // With "txt" and web addresses already handled, this catches only "htm", "html" and "xml".
    if (IsTextFileKind(path))
        return ReadMarkupDocument(path);
    if (extension == u"doc")
        return mdlDocuments::ReadWordDocumentText(path, keepWaiting);

    QString words = mdlStrings::KeywordsFromFileName(path, state.BlackListWords);
    // The ";1|" separators, then any "|" left, become blanks, so the name's entries read as one
    // line of blank-separated words.
    words.replace(QStringLiteral(";1|"), QStringLiteral(" "));
    words.replace(u'|', u' ');
    return words;
}

QString UnreadDocumentLine(const QString &path, const Status &why)
{
    return path + QStringLiteral(": ") + why.message();
}

QString UnreadDocumentText(const QString &path, const Status &why)
{
    return QStringLiteral("The document %1 cannot be read: %2").arg(path, why.message());
}

} // namespace qiv::mainMdl
