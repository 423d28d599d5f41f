// SourceRecord: one source's id, name and classification, a record of the .RCS file.
#pragma once

#include "database/coding.h"
#include "database/source_format.h"

namespace qiv {

// A default record is the zero record; text fields hold all their characters.
struct SourceRecord {
    static constexpr qsizetype kLength = source_format::kLength;

    double SourceId = 0;
    QString Name = coding::zeroText(source_format::kNameWidth);
    QString Classification = coding::zeroText(source_format::kClassificationWidth);
    qint16 Reserved1 = 0;
    QString Reserved2 = coding::zeroText(source_format::kReserved2Width);

    void encodeTo(QByteArray *record) const;
    QByteArray encode() const;
    [[nodiscard]] bool decodeFrom(QByteArrayView bytes);

    bool operator==(const SourceRecord &) const = default;
};

} // namespace qiv
