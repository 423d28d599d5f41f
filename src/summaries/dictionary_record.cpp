// Packing and unpacking of DictionaryRecord.
#include "summaries/dictionary_record.h"

namespace qiv {

void DictionaryRecord::encodeTo(QByteArray *record) const
{
    // fill resizes the buffer to kLength and zeroes every byte. Bytes that no field writes stay
    // zero, and a reused buffer keeps nothing from the previous record.
    record->fill('\0', kLength);
    coding::putDouble(*record, dictionary_format::kEntryNumber, EntryNumber);
    coding::putText(*record, dictionary_format::kWord, dictionary_format::kWordWidth, Word);
    coding::putText(*record, dictionary_format::kTranslation, dictionary_format::kTranslationWidth, Translation);
}

QByteArray DictionaryRecord::encode() const
{
    QByteArray record;
    encodeTo(&record);
    return record;
}

bool DictionaryRecord::decodeFrom(QByteArrayView bytes)
{
    // Fields are read into a temporary, and *this changes only when all three succeed. A failed
    // decode leaves the record as it was.
    DictionaryRecord r;
    if (!coding::getDouble(bytes, dictionary_format::kEntryNumber, &r.EntryNumber)
        || !coding::getText(bytes, dictionary_format::kWord, dictionary_format::kWordWidth, &r.Word)
        || !coding::getText(
            bytes, dictionary_format::kTranslation, dictionary_format::kTranslationWidth, &r.Translation))
        return false;
    *this = std::move(r);
    return true;
}

} // namespace qiv
