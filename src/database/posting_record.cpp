// Packing and unpacking of PostingRecord.
#include "database/posting_record.h"

#include "database/coding.h"

namespace qiv {

void PostingRecord::encodeTo(QByteArray *record) const
{
    // fill() both sizes the array to kLength and zeroes it, so the puts below write at fixed
    // offsets into exactly 34 bytes whatever size record had before.
    record->fill('\0', kLength);
    coding::putDouble(*record, posting_format::kWordNumber, WordNumber);
    coding::putDouble(*record, posting_format::kCount, Count);
    coding::putDouble(*record, posting_format::kDocumentNumber, DocumentNumber);
    coding::putDouble(*record, posting_format::kNextPosting, NextPosting);
    coding::putInt16(*record, posting_format::kIsLast, IsLast);
}

// Same bytes as encodeTo, into a fresh array.
QByteArray PostingRecord::encode() const
{
    QByteArray record;
    encodeTo(&record);
    return record;
}

bool PostingRecord::decodeFrom(QByteArrayView bytes)
{
    // Fields are read into a local record and copied over this one only after every read succeeds,
    // so a failed decode leaves this record as it was.
    PostingRecord r;
    if (!coding::getDouble(bytes, posting_format::kWordNumber, &r.WordNumber)
        || !coding::getDouble(bytes, posting_format::kCount, &r.Count)
        || !coding::getDouble(bytes, posting_format::kDocumentNumber, &r.DocumentNumber)
        || !coding::getDouble(bytes, posting_format::kNextPosting, &r.NextPosting)
        || !coding::getInt16(bytes, posting_format::kIsLast, &r.IsLast))
        return false;
    *this = r;
    return true;
}

} // namespace qiv
