// Random pages through the web-page text routines, the word-processor export path and charset decoding.
#include "database/crawler_text.h"
#include "database/word_document_text.h"
#include "platform/html_charset.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace qiv;
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    static const QString contentTypes[] = {
        QString(),
        QStringLiteral("text/html; charset=utf-8"),
        QStringLiteral("text/html; charset=windows-1255"),
        QStringLiteral("text/html; charset=utf-16"),
        QStringLiteral("text/html; charset=shift_jis"),
    };
    // The input's length picks the content type, so one corpus reaches no declared charset, UTF-8,
    // a single-byte code page, UTF-16 and a multi-byte charset; a 7-byte input takes entry 7 % 5 =
    // 2, windows-1255.
    const QString &contentType = contentTypes[size % std::size(contentTypes)];
    const QString page = html::decode(bytes, contentType);
    // Only the line extraction works on the converted text; the other routines take the decoded
    // page, and every result is dropped, so only a crash or hang counts.
    const QString text = mdlCrawler::HtmlToText(page);
    mdlCrawler::StripTags(page);
    mdlCrawler::ExtractTextLines(text);
    mdlCrawler::NormalizeSpaces(page);
    mdlDocuments::WordHtmlToText(page);
    return 0;
}
