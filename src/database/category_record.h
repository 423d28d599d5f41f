// CategoryRecord: one category's id and name, a record of the .DTG file.
#pragma once

#include "database/category_format.h"
#include "database/coding.h"

namespace qiv {

// A default record is the zero record; Name holds all 60 characters.
struct CategoryRecord {
    static constexpr qsizetype kLength = category_format::kLength;

    double CategoryId = 0;
    QString Name = coding::zeroText(category_format::kNameWidth);

    void encodeTo(QByteArray *record) const;
    QByteArray encode() const;
    [[nodiscard]] bool decodeFrom(QByteArrayView bytes);

    bool operator==(const CategoryRecord &) const = default;
};

} // namespace qiv
