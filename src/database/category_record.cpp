// Packing and unpacking of CategoryRecord.
#include "database/category_record.h"

namespace qiv {

void CategoryRecord::encodeTo(QByteArray *record) const
{
    // Zero-filling to kLength first replaces whatever the buffer held, so the result is exactly 68
    // bytes.
    record->fill('\0', kLength);
    coding::putDouble(*record, category_format::kCategoryId, CategoryId);
    coding::putText(*record, category_format::kName, category_format::kNameWidth, Name);
}

QByteArray CategoryRecord::encode() const
{
    QByteArray record;
    encodeTo(&record);
    return record;
}

bool CategoryRecord::decodeFrom(QByteArrayView bytes)
{
    // Read into a copy and assigned only when both fields decode, so a failed decode leaves this
    // record as it was.
    CategoryRecord r;
    if (!coding::getDouble(bytes, category_format::kCategoryId, &r.CategoryId)
        || !coding::getText(bytes, category_format::kName, category_format::kNameWidth, &r.Name))
        return false;
    *this = std::move(r);
    return true;
}

} // namespace qiv
