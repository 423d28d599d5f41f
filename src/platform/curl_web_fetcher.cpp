// Web pages fetched with libcurl: time-outs, a size cap and redirects to http(s) only.
#include "platform/curl_web_fetcher.h"

#include <QUrl>

#include <curl/curl.h>
#include <dlfcn.h>

#include <memory>
#include <mutex>

namespace qiv {
namespace {

// The state of one fetch, shared by the write and progress callbacks through their user pointer;
// it lives on fetch's stack for the length of perform.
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
    // The cap is checked before appending. With maxBytes 100, a body of 90 and a chunk of 20, the
    // function returns 0 and sets overCap, and nothing of that chunk is kept.
    if (transfer->body.size() + bytes > transfer->maxBytes) {
        transfer->overCap = true;
        return 0; // anything short of the offered size ends the transfer
    }
    transfer->body.append(data, bytes);
    return size_t(bytes);
}

// libcurl calls this now and then even while no data flows, so a stop is seen during a stalled
// connection too; a non-zero answer aborts the transfer.
int onProgress(void *user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    auto *transfer = static_cast<Transfer *>(user);
    if (keepGoing(*transfer->keepWaiting))
        return 0;
    transfer->cancelled = true;
    return 1;
}

// libcurl and the forty-odd libraries it pulls in are loaded at the first
// fetch, not when a program starts: most runs never fetch a page, and the
// loading is a large part of a short command's start-up.
struct Curl {
    CURLcode (*globalInit)(long flags) = nullptr;
    CURL *(*easyInit)() = nullptr;
    void (*easyCleanup)(CURL *) = nullptr;
    CURLcode (*setopt)(CURL *, CURLoption, ...) = nullptr;
    CURLcode (*perform)(CURL *) = nullptr;
    CURLcode (*getinfo)(CURL *, CURLINFO, ...) = nullptr;
    const char *(*describe)(CURLcode) = nullptr;
    curl_slist *(*slistAppend)(curl_slist *, const char *) = nullptr;
    void (*slistFreeAll)(curl_slist *) = nullptr;
};

template <typename Function>
bool resolve(void *library, const char *name, Function &function)
{
    function = reinterpret_cast<Function>(::dlsym(library, name));
    return function != nullptr;
}

// The loaded library, initialised once; null when it cannot be loaded.
const Curl *curlLibrary()
{
    // A static local is initialised once even with several threads calling. A failure is kept as
    // well, so later fetches return null without trying to load again.
    static const Curl *const loaded = []() -> const Curl * {
        // The library's name for its lasting interface (version 4 since 2006).
        void *library = ::dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        if (!library)
            return nullptr;
        // Static, so the returned pointer stays valid after the lambda returns.
        static Curl curl;
        if (!resolve(library, "curl_global_init", curl.globalInit) || !resolve(library, "curl_easy_init", curl.easyInit)
            || !resolve(library, "curl_easy_cleanup", curl.easyCleanup)
            || !resolve(library, "curl_easy_setopt", curl.setopt) || !resolve(library, "curl_easy_perform", curl.perform)
            || !resolve(library, "curl_easy_getinfo", curl.getinfo)
            || !resolve(library, "curl_easy_strerror", curl.describe)
            || !resolve(library, "curl_slist_append", curl.slistAppend)
            || !resolve(library, "curl_slist_free_all", curl.slistFreeAll))
            return nullptr;
        if (curl.globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK)
            return nullptr;
        return &curl;
    }();
    return loaded;
}

using EasyHandle = std::unique_ptr<CURL, void (*)(CURL *)>;
using HeaderList = std::unique_ptr<curl_slist, void (*)(curl_slist *)>;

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

    const Curl *api = curlLibrary();
    if (!api)
        return Status::ioError(QStringLiteral("The web client could not start for %1: libcurl could not be loaded").arg(url));
    // The handle is cleaned up on every return below.
    EasyHandle curl(api->easyInit(), api->easyCleanup);
    if (!curl)
        return Status::ioError(QStringLiteral("The web client could not start for %1").arg(url));

    Transfer transfer;
    transfer.maxBytes = m_limits.maxBytes;
    transfer.keepWaiting = &keepWaiting;
    // libcurl writes its own error text here during perform, so the buffer must outlive that call.
    char errorText[CURL_ERROR_SIZE] = {};
    HeaderList headers(api->slistAppend(nullptr, "Cache-Control: no-cache"), api->slistFreeAll);
    // release hands the list to the append, which returns the head that is owned again.
    headers.reset(api->slistAppend(headers.release(), "Pragma: no-cache"));

    CURL *h = curl.get();
    api->setopt(h, CURLOPT_URL, encoded.constData());
    // Both the first request and every redirect are held to http and https; a redirect elsewhere
    // ends as CURLE_UNSUPPORTED_PROTOCOL, reported below.
    api->setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    api->setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    api->setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    api->setopt(h, CURLOPT_MAXREDIRS, long(m_limits.maxRedirects));
    api->setopt(h, CURLOPT_CONNECTTIMEOUT_MS, long(m_limits.connectTimeoutMs));
    api->setopt(h, CURLOPT_TIMEOUT_MS, long(m_limits.totalTimeoutMs));
    // This stops early when the server announces a larger size; writeBody catches a body whose
    // size was not announced.
    api->setopt(h, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(m_limits.maxBytes));
    api->setopt(h, CURLOPT_NOSIGNAL, 1L);
    // A status of 400 or more becomes CURLE_HTTP_RETURNED_ERROR instead of a body.
    api->setopt(h, CURLOPT_FAILONERROR, 1L);
    api->setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    api->setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    api->setopt(h, CURLOPT_USERAGENT, "Qiv/3.0");
    // An empty string accepts every encoding the library supports and decodes it, so the cap
    // counts decoded bytes.
    api->setopt(h, CURLOPT_ACCEPT_ENCODING, "");
    api->setopt(h, CURLOPT_HTTPHEADER, headers.get());
    api->setopt(h, CURLOPT_ERRORBUFFER, errorText);
    api->setopt(h, CURLOPT_WRITEFUNCTION, &writeBody);
    api->setopt(h, CURLOPT_WRITEDATA, &transfer);
    // The transfer callback runs only with progress turned on.
    api->setopt(h, CURLOPT_NOPROGRESS, 0L);
    api->setopt(h, CURLOPT_XFERINFOFUNCTION, &onProgress);
    api->setopt(h, CURLOPT_XFERINFODATA, &transfer);
    if (!m_limits.useEnvironmentProxy)
        api->setopt(h, CURLOPT_PROXY, "");

    const CURLcode code = api->perform(h);
    long httpStatus = 0;
    api->getinfo(h, CURLINFO_RESPONSE_CODE, &httpStatus);
    const QString detail = errorText[0] ? QString::fromUtf8(errorText) : QString::fromUtf8(api->describe(code));

    // The cancel and cap tests come first, because an abort from a callback also leaves a code
    // that is not OK.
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
    // A status from 300 to 399 gets past FAILONERROR, for example one not followed because it
    // named no new address.
    if (httpStatus >= 300)
        return Status::notFound(QStringLiteral("%1: the server answered %2").arg(url).arg(httpStatus));

    FetchedPage page;
    page.body = std::move(transfer.body);
    const char *contentType = nullptr;
    // The strings belong to the handle, so they are copied before the handle is cleaned up.
    if (api->getinfo(h, CURLINFO_CONTENT_TYPE, &contentType) == CURLE_OK && contentType)
        page.contentType = QString::fromLatin1(contentType);
    const char *finalUrl = nullptr;
    if (api->getinfo(h, CURLINFO_EFFECTIVE_URL, &finalUrl) == CURLE_OK && finalUrl)
        page.finalUrl = QString::fromUtf8(finalUrl);
    return page;
}

} // namespace qiv
