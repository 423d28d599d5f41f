// The real web fetcher, on libcurl (loaded at the first fetch).
#pragma once

#include "platform/web_fetcher.h"

namespace qiv {

struct FetchLimits {
    int connectTimeoutMs = 15000;
    int totalTimeoutMs = 60000;
    qint64 maxBytes = 16 * 1024 * 1024;
    int maxRedirects = 5;
    // Off in tests, so that a proxy set in the environment never sees their
    // requests to 127.0.0.1.
    bool useEnvironmentProxy = true;
};

// http and https only (also for redirects), TLS peer and host verified,
// sent with "Cache-Control: no-cache" so that proxies fetch the page afresh.
class CurlWebFetcher final : public WebFetcher {
public:
    explicit CurlWebFetcher(FetchLimits limits = {});
    Result<FetchedPage> fetch(const QString &url, const KeepWaiting &keepWaiting) override;

private:
    FetchLimits m_limits;
};

} // namespace qiv
