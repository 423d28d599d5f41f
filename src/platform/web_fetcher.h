// The web fetcher service: the bytes of a web page, given its http or https address.
#pragma once

#include "platform/keep_waiting.h"
#include "platform/status.h"

#include <QByteArray>
#include <QString>

namespace qiv {

struct FetchedPage {
    QByteArray body;
    // The last response's Content-Type header ("text/html; charset=utf-8"), or
    // empty when the server sent none; it decides how the body is decoded.
    QString contentType;
    // The address after redirects.
    QString finalUrl;
};

// Installed in the service registry (services.h). A fetch fails (rather than
// returning a partial or error page) on: an address that is not http or https
// (InvalidArgument), a server answer of 400 or more (NotFound), a page over
// the size cap, a redirect to anything but http or https, too many redirects,
// a time-out, a failed TLS check or no connection (IoError), and a stop by the
// hook (Cancelled).
class WebFetcher {
public:
    virtual ~WebFetcher() = default;
    virtual Result<FetchedPage> fetch(const QString &url, const KeepWaiting &keepWaiting) = 0;
};

} // namespace qiv
