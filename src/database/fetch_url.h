// Fetching a web page as text through the installed web fetcher.
#pragma once

#include "platform/keep_waiting.h"
#include "platform/status.h"

#include <QString>

namespace qiv::mdlCrawler {

// The page's content as text, decoded by its charset and trimmed of blanks.
// "" for an address whose extension is "pdf" (any case; nothing is fetched),
// for content that is not text (a picture, a PDF, an office file), and for
// content that starts with byte 255: such a page has no text to read. An
// error saying why when no fetcher is installed and when the fetch fails
// (services: web_fetcher.h; Cancelled when the hook stopped it): a page that
// did not come is never a page without text.
Result<QString> FetchUrl(const QString &address, const KeepWaiting &keepWaiting = {});

} // namespace qiv::mdlCrawler
