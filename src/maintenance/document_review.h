// The information record the review of a document writes during a build: OK with the user's choices, or Skip.
#pragma once

#include "database/document_info_record.h"
#include "platform/status.h"

#include <QString>

namespace qiv::maintenance {

// What the builder hands over for the document under review.
struct ReviewedDocument {
    qint64 number = 0; // the document number: its record number
    QString keywords; // each followed by "|"
    QString keywordCounts; // the parallel counts, each followed by "|"
    QString dates;
};

// What the user chose; ids 0 when nothing was chosen.
struct ReviewChoice {
    double sourceId = 0;
    double categoryId = 0;
    double date = 0; // day number
    QString classificationCode = QStringLiteral("1");
};

// OK: the choices and the document's keywords, counts and dates; the
// reserved fields and the topics stay zero bytes for the builder to fill.
DocumentInfoRecord ReviewedRecord(const ReviewedDocument &document, const ReviewChoice &choice);

// Skip: classification "1", the keywords, and the date given (the current
// date and time when today's date is in use, else 0); counts and dates stay
// zero bytes.
DocumentInfoRecord SkippedRecord(const ReviewedDocument &document, double date);

// Writes the record of the document at record number = document number.
Status WriteReviewRecord(const QString &db, const ReviewedDocument &document, const DocumentInfoRecord &record);

} // namespace qiv::maintenance
