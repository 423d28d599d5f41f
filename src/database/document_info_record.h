// DocumentInfoRecord: what is known of one document besides its path, a record of the .DNF file.
#pragma once

#include "database/coding.h"
#include "database/document_info_format.h"

namespace qiv {

// A default record is the zero record: numbers 0, the date 0 and every text
// field characters of code 0, which is also what a writer leaves in a field
// it does not set. Text fields hold all their characters.
struct DocumentInfoRecord {
    static constexpr qsizetype kLength = document_info_format::kLength;

    double DocumentNumber = 0;
    double SourceId = 0;
    double DocumentDate = 0;
    QString Classification = coding::zeroText(document_info_format::kClassificationWidth);
    double CategoryId = 0;
    qint16 Reserved1 = 0;
    QString Reserved2 = coding::zeroText(document_info_format::kReserved2Width);
    QString Keywords = coding::zeroText(document_info_format::kKeywordsWidth);
    QString KeywordCounts = coding::zeroText(document_info_format::kKeywordCountsWidth);
    QString Dates = coding::zeroText(document_info_format::kDatesWidth);
    QString Topics = coding::zeroText(document_info_format::kTopicsWidth);

    void encodeTo(QByteArray *record) const;
    QByteArray encode() const;
    [[nodiscard]] bool decodeFrom(QByteArrayView bytes);

    bool operator==(const DocumentInfoRecord &) const = default;
};

} // namespace qiv
