// Word-processor documents to text, through the converter service and the text cache.
#include "database/word_document_text.h"

#include "database/crawler_text.h"
#include "database/word_text_cache.h"
#include "platform/html_charset.h"
#include "platform/services.h"
#include "platform/text_file.h"
#include "platform/user_notifier.h"
#include "platform/vb.h"
#include "platform/word_converter.h"

#include <QFileInfo>

#include <memory>
#include <optional>

namespace qiv::mdlDocuments {
namespace {

// The end of the style sheet that one word processor writes in front of the body.
const QString kStyleSheetEnd = QStringLiteral("mso-bidi-language:#0400;}");

// Every document would fail alike, so the user hears of it once for each
// converter installed.
void tellMissingConverterOnce(const std::shared_ptr<WordConverter> &converter)
{
    static std::weak_ptr<WordConverter> toldAbout;
    const bool sameConverter = !toldAbout.owner_before(converter) && !converter.owner_before(toldAbout);
    if (sameConverter)
        return;
    toldAbout = converter;
    tellUser(QStringLiteral("LibreOffice was not found, so the text of word-processor documents cannot be read. "
                            "Please install LibreOffice and try again."),
        QStringLiteral("Word Documents"), QStringLiteral("LibreOffice Missing"));
}

} // namespace

QString WordHtmlToText(const QString &html)
{
    QString markup;
    markup.reserve(html.size() + 1);
    for (const QString &line : textfile::splitLines(html)) {
        markup += line;
        markup += u'\n';
    }
    markup.remove(QStringLiteral("<br>"));

    std::optional<QString> text;
    if (markup.contains(kStyleSheetEnd)) {
        const QString whole = mdlCrawler::HtmlToText(markup);
        const qsizetype marker = whole.indexOf(kStyleSheetEnd);
        if (marker >= 0)
            text = whole.mid(marker + kStyleSheetEnd.size());
    }
    if (!text) {
        // Without the marker, the title and the style sheet stand in the
        // head, so the text starts at the body.
        const qsizetype body = markup.indexOf(QStringLiteral("<body"), 0, Qt::CaseInsensitive);
        text = mdlCrawler::HtmlToText(body < 0 ? markup : markup.mid(body));
    }
    text->replace(QStringLiteral("\n\n"), QString());
    text->replace(u'\n', u' ');
    text->replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    return *text;
}

Result<QString> ReadWordDocumentText(const QString &path, const KeepWaiting &keepWaiting)
{
    const QString trimmed = vb::Trim(path);
    const QFileInfo document(trimmed);
    if (trimmed.isEmpty() || !document.isFile())
        return Status::notFound(QStringLiteral("it cannot be found"));
    const QString cacheFile = WordTextCacheFile(trimmed);
    if (auto cached = ReadWordTextCache(cacheFile))
        return *cached;

    const auto converter = services::get<WordConverter>();
    if (!converter)
        return Status::notFound(
            QStringLiteral("its text could not be converted: no converter for word-processor documents is installed"));
    const auto html = converter->convertToHtml(document.absoluteFilePath(), keepWaiting);
    if (!html) {
        if (html.status().code() == Status::Code::NotFound)
            tellMissingConverterOnce(converter);
        // Nothing is cached: a text of "" would stand for the document's
        // text, and the next try (LibreOffice installed, more time, no stop)
        // may well go better.
        const QString why = QStringLiteral("its text could not be converted: ") + html.status().message();
        switch (html.status().code()) {
        case Status::Code::NotFound:
            return Status::notFound(why);
        case Status::Code::Cancelled:
            return Status::cancelled(why);
        default:
            return Status::ioError(why);
        }
    }
    const QString text = WordHtmlToText(html::decode(html.value()));
    // An empty entry reads as none, so an empty text is not kept.
    if (!text.isEmpty())
        (void)WriteWordTextCache(cacheFile, text);
    return text;
}

} // namespace qiv::mdlDocuments
