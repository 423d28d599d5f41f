// Web pages fetched and decoded as text.
#include "database/fetch_url.h"

#include "platform/html_charset.h"
#include "platform/services.h"
#include "platform/vb.h"
#include "platform/web_fetcher.h"
#include "text_engine/string_helpers.h"

namespace qiv::mdlCrawler {
namespace {

// Markup and plain text are read; pictures, sound, PDF and office files are
// not text, whatever their address says.
bool isTextContent(const QString &contentType)
{
    const QString type = contentType.section(u';', 0, 0).trimmed().toLower();
    return type.isEmpty() || type.startsWith(u"text/") || type.contains(u"html") || type.contains(u"xml")
        || type.contains(u"json") || type.contains(u"javascript");
}

} // namespace

Result<QString> FetchUrl(const QString &address, const KeepWaiting &keepWaiting)
{
    if (vb::LCase(mdlStrings::GetExtension(address)) == u"pdf")
        return QString();
    const auto fetcher = services::get<WebFetcher>();
    if (!fetcher)
        return Status::notFound(QStringLiteral("no web fetcher is installed"));
    const auto page = fetcher->fetch(address, keepWaiting);
    if (!page)
        return page.status();
    const FetchedPage &fetched = page.value();
    if (!isTextContent(fetched.contentType))
        return QString();
    if (!fetched.body.isEmpty() && static_cast<unsigned char>(fetched.body.front()) == 255)
        return QString();
    return vb::Trim(html::decode(fetched.body, fetched.contentType));
}

} // namespace qiv::mdlCrawler
