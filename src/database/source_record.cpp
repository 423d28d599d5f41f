// Packing and unpacking of SourceRecord.
#include "database/source_record.h"

namespace qiv {

namespace f = source_format;

// Resizes the record to kLength zero bytes before writing each field at its offset from
// source_format, so a reused buffer keeps nothing from an earlier record.
void SourceRecord::encodeTo(QByteArray *record) const
{
    record->fill('\0', kLength);
    coding::putDouble(*record, f::kSourceId, SourceId);
    coding::putText(*record, f::kName, f::kNameWidth, Name);
    coding::putText(*record, f::kClassification, f::kClassificationWidth, Classification);
    coding::putInt16(*record, f::kReserved1, Reserved1);
    coding::putText(*record, f::kReserved2, f::kReserved2Width, Reserved2);
}

QByteArray SourceRecord::encode() const
{
    QByteArray record;
    encodeTo(&record);
    return record;
}

// Reads every field into a local record and assigns it only when all five reads succeed, so a
// failed decode leaves this record exactly as it was.
bool SourceRecord::decodeFrom(QByteArrayView bytes)
{
    SourceRecord r;
    if (!coding::getDouble(bytes, f::kSourceId, &r.SourceId)
        || !coding::getText(bytes, f::kName, f::kNameWidth, &r.Name)
        || !coding::getText(bytes, f::kClassification, f::kClassificationWidth, &r.Classification)
        || !coding::getInt16(bytes, f::kReserved1, &r.Reserved1)
        || !coding::getText(bytes, f::kReserved2, f::kReserved2Width, &r.Reserved2))
        return false;
    *this = std::move(r);
    return true;
}

} // namespace qiv
