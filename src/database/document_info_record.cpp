// Packing and unpacking of DocumentInfoRecord.
#include "database/document_info_record.h"

namespace qiv {

namespace f = document_info_format;

// fill sizes the buffer to kLength and zeroes it, so bytes no field writes are zero whatever the
// buffer held before. This lets a caller reuse one buffer for many records.
void DocumentInfoRecord::encodeTo(QByteArray *record) const
{
    record->fill('\0', kLength);
    coding::putDouble(*record, f::kDocumentNumber, DocumentNumber);
    coding::putDouble(*record, f::kSourceId, SourceId);
    coding::putDouble(*record, f::kDocumentDate, DocumentDate);
    coding::putText(*record, f::kClassification, f::kClassificationWidth, Classification);
    coding::putDouble(*record, f::kCategoryId, CategoryId);
    coding::putInt16(*record, f::kReserved1, Reserved1);
    coding::putText(*record, f::kReserved2, f::kReserved2Width, Reserved2);
    coding::putText(*record, f::kKeywords, f::kKeywordsWidth, Keywords);
    coding::putText(*record, f::kKeywordCounts, f::kKeywordCountsWidth, KeywordCounts);
    coding::putText(*record, f::kDates, f::kDatesWidth, Dates);
    coding::putText(*record, f::kTopics, f::kTopicsWidth, Topics);
}

// Encodes into a fresh array through encodeTo.
QByteArray DocumentInfoRecord::encode() const
{
    QByteArray record;
    encodeTo(&record);
    return record;
}

bool DocumentInfoRecord::decodeFrom(QByteArrayView bytes)
{
    // Fields are read into a temporary record. If any getter reports false, the function returns
    // false and leaves this record as it was.
    DocumentInfoRecord r;
    if (!coding::getDouble(bytes, f::kDocumentNumber, &r.DocumentNumber)
        || !coding::getDouble(bytes, f::kSourceId, &r.SourceId)
        || !coding::getDouble(bytes, f::kDocumentDate, &r.DocumentDate)
        || !coding::getText(bytes, f::kClassification, f::kClassificationWidth, &r.Classification)
        || !coding::getDouble(bytes, f::kCategoryId, &r.CategoryId)
        || !coding::getInt16(bytes, f::kReserved1, &r.Reserved1)
        || !coding::getText(bytes, f::kReserved2, f::kReserved2Width, &r.Reserved2)
        || !coding::getText(bytes, f::kKeywords, f::kKeywordsWidth, &r.Keywords)
        || !coding::getText(bytes, f::kKeywordCounts, f::kKeywordCountsWidth, &r.KeywordCounts)
        || !coding::getText(bytes, f::kDates, f::kDatesWidth, &r.Dates)
        || !coding::getText(bytes, f::kTopics, f::kTopicsWidth, &r.Topics))
        return false;
    *this = std::move(r);
    // The record is replaced only after every field has decoded.
    return true;
}

} // namespace qiv
