// PostingRecord: one keyword in one document, a link of a posting chain in the .dta file.
#pragma once

#include "database/posting_format.h"

#include <QByteArray>
#include <QByteArrayView>

namespace qiv {

struct PostingRecord {
    static constexpr qsizetype kLength = posting_format::kLength;

    double WordNumber = 0;
    double Count = 0;
    double DocumentNumber = 0;
    double NextPosting = 0;
    qint16 IsLast = 0;

    bool isLast() const { return IsLast == posting_format::kLastFlag; }

    void encodeTo(QByteArray *record) const;
    QByteArray encode() const;
    [[nodiscard]] bool decodeFrom(QByteArrayView bytes);

    bool operator==(const PostingRecord &) const = default;
};

} // namespace qiv
