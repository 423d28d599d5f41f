// Saving the information editor's choices into a document's existing record.
#pragma once

#include "platform/status.h"

#include <QString>

#include <optional>

namespace qiv::maintenance {

struct InfoEdit {
    double date = 0; // day number
    QString classificationCode; // "1" to "4"
    double categoryId = 0;
    std::optional<double> sourceId; // nothing: the stored source stays
};

// Rewrites record n of the .DNF file in place: the date, classification,
// category, document number (= n) and, when given, the source; every other
// byte (keywords, counts, dates, topics, reserved fields) is written back as
// read. A number past the end gets a new record there, its other fields
// zero bytes. A number below 1 is refused.
Status SaveDocumentInfo(const QString &db, qint64 n, const InfoEdit &edit);

} // namespace qiv::maintenance
