// Saving the information editor's choices into a document's existing record.
#pragma once

#include "maintenance/record_edit.h"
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
// read. A document without an information record gets a new one there, its
// other fields zero bytes. Refused, nothing written, when n is no document
// of the database, or the database or document n is no longer the one the
// row was listed from (Stale; EditDocumentRecord).
Status SaveDocumentInfo(const QString &db, const ListedDocument &row, qint64 n, const InfoEdit &edit);

} // namespace qiv::maintenance
