// Web pages fetched with libcurl: time-outs, a size cap and redirects to http(s) only.
#include "platform/curl_web_fetcher.h"

#include <QUrl>

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace qiv {
namespace {

struct Transfer {
    QByteArray body;
    qint64 maxBytes = 0;
    bool overCap = false;
    bool cancelled = false;
    const KeepWaiting *keepWaiting = nullptr;
};

size_t writeBody(char *data, size_t size, size_t count, void *user)
{
    auto *transfer = static_cast<Transfer *>(user);
    const qint64 bytes = qint64(size * count);
    if (transfer->body.size() + bytes > transfer->maxBytes) {
        transfer->overCap = true;
        return 0; // anything short of the offered size ends the transfer
    }
    transfer->body.append(data, bytes);
    return size_t(bytes);
}

int onProgress(void *user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    auto *transfer = static_cast<Transfer *>(user);
    if (keepGoing(*transfer->keepWaiting))
        return 0;
    transfer->cancelled = true;
    return 1;
}

void initialiseCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

using EasyHandle = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;
using HeaderList = std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)>;

} // namespace

CurlWebFetcher::CurlWebFetcher(FetchLimits limits)
    : m_limits(limits)
{
}

Result<FetchedPage> CurlWebFetcher::fetch(const QString &url, const KeepWaiting &keepWaiting)
{
    const QUrl address(url.trimmed(), QUrl::TolerantMode);
    const QString scheme = address.scheme().toLower();
    if (!address.isValid() || (scheme != u"http" && scheme != u"https") || address.host().isEmpty())
        return Status::invalidArgument(QStringLiteral("Not a web address: %1").arg(url));
    const QByteArray encoded = address.toEncoded();

    initialiseCurlOnce();
    EasyHandle curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl)
        return Status::ioError(QStringLiteral("The web client could not start for %1").arg(url));

    Transfer transfer;
    transfer.maxBytes = m_limits.maxBytes;
    transfer.keepWaiting = &keepWaiting;
    char errorText[CURL_ERROR_SIZE] = {};
    HeaderList headers(curl_slist_append(nullptr, "Cache-Control: no-cache"), &curl_slist_free_all);
    headers.reset(curl_slist_append(headers.release(), "Pragma: no-cache"));

    CURL *h = curl.get();
    curl_easy_setopt(h, CURLOPT_URL, encoded.constData());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, long(m_limits.maxRedirects));
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, long(m_limits.connectTimeoutMs));
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, long(m_limits.totalTimeoutMs));
    curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(m_limits.maxBytes));
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(h, CURLOPT_USERAGENT, "Qiv/3.0");
    curl_easy_setopt(h, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &writeBody);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &onProgress);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, &transfer);
    if (!m_limits.useEnvironmentProxy)
        curl_easy_setopt(h, CURLOPT_PROXY, "");

    const CURLcode code = curl_easy_perform(h);
    long httpStatus = 0;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &httpStatus);
    const QString detail = errorText[0] ? QString::fromUtf8(errorText) : QString::fromUtf8(curl_easy_strerror(code));

    if (transfer.cancelled)
        return Status::cancelled(QStringLiteral("Fetching %1 was stopped").arg(url));
    if (transfer.overCap || code == CURLE_FILESIZE_EXCEEDED)
        return Status::ioError(QStringLiteral("%1 is larger than %2 bytes").arg(url).arg(m_limits.maxBytes));
    if (code == CURLE_HTTP_RETURNED_ERROR)
        return Status::notFound(QStringLiteral("%1: the server answered %2").arg(url).arg(httpStatus));
    if (code == CURLE_UNSUPPORTED_PROTOCOL)
        return Status::ioError(QStringLiteral("%1 leads to an address that is not http or https: %2").arg(url, detail));
    if (code != CURLE_OK)
        return Status::ioError(QStringLiteral("%1 could not be fetched: %2").arg(url, detail));
    if (httpStatus >= 300)
        return Status::notFound(QStringLiteral("%1: the server answered %2").arg(url).arg(httpStatus));

    FetchedPage page;
    page.body = std::move(transfer.body);
    const char *contentType = nullptr;
    if (curl_easy_getinfo(h, CURLINFO_CONTENT_TYPE, &contentType) == CURLE_OK && contentType)
        page.contentType = QString::fromLatin1(contentType);
    const char *finalUrl = nullptr;
    if (curl_easy_getinfo(h, CURLINFO_EFFECTIVE_URL, &finalUrl) == CURLE_OK && finalUrl)
        page.finalUrl = QString::fromUtf8(finalUrl);
    return page;
}

} // namespace qiv
