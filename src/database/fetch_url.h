// Fetching a web page as text through the installed web fetcher.
#pragma once

#include "platform/keep_waiting.h"

#include <QString>

namespace qiv::mdlCrawler {

// The page's content as text, decoded by its charset and trimmed of blanks.
// "" for an address whose extension is "pdf" (any case; nothing is fetched),
// when no fetcher is installed, when the fetch fails (services: web_fetcher.h),
// for content that is not text (a picture, a PDF, an office file), and for
// content that starts with byte 255.
QString FetchUrl(const QString &address, const KeepWaiting &keepWaiting = {});

} // namespace qiv::mdlCrawler
