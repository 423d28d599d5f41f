// Packing and unpacking of PathRecord.
#include "database/path_record.h"

namespace qiv {

void PathRecord::encodeTo(QByteArray *record) const
{
    // Resizes the buffer to the full 264 bytes and zeroes it, so a reused buffer leaves no stale
    // bytes, and the path's unused width stays zero.
    record->fill('\0', kLength);
    coding::putDouble(*record, path_format::kDocumentNumber, DocumentNumber);
    coding::putText(*record, path_format::kPath, path_format::kPathWidth, Path);
}

QByteArray PathRecord::encode() const
{
    QByteArray record;
    encodeTo(&record);
    return record;
}

bool PathRecord::decodeFrom(QByteArrayView bytes)
{
    // Decoded into a temporary first, so a failed read of either field leaves this record
    // unchanged.
    PathRecord r;
    if (!coding::getDouble(bytes, path_format::kDocumentNumber, &r.DocumentNumber)
        || !coding::getText(bytes, path_format::kPath, path_format::kPathWidth, &r.Path))
        return false;
    *this = std::move(r);
    return true;
}

} // namespace qiv
