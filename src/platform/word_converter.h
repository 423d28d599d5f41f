// The word-processor converter service: a word-processor document exported as HTML.
#pragma once

#include "platform/keep_waiting.h"
#include "platform/status.h"

#include <QByteArray>
#include <QString>

namespace qiv {

// Installed in the service registry (services.h). convertToHtml gives the
// HTML bytes of the document at an absolute path, or:
//   NotFound        the converter program itself is missing (every document
//                   would fail alike, so the caller tells the user once);
//   Corruption      the document could not be loaded or converted;
//   IoError         a time-out, or a file that could not be read or written;
//   InvalidArgument the document is missing or over the size cap;
//   Cancelled       stopped by the hook.
class WordConverter {
public:
    virtual ~WordConverter() = default;
    virtual Result<QByteArray> convertToHtml(const QString &documentPath, const KeepWaiting &keepWaiting) = 0;
};

} // namespace qiv
