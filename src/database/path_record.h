// PathRecord: one document's number and path, a record of the .pth file.
#pragma once

#include "database/coding.h"
#include "database/path_format.h"

namespace qiv {

// A default record is the zero record (what a read past the end gives).
// Text fields hold all their characters, padding included; readers trim.
struct PathRecord {
    static constexpr qsizetype kLength = path_format::kLength;

    double DocumentNumber = 0;
    QString Path = coding::zeroText(path_format::kPathWidth);

    // Writes kLength bytes into record, resizing it.
    void encodeTo(QByteArray *record) const;
    QByteArray encode() const;
    // False, leaving the record alone, when bytes holds less than a record.
    [[nodiscard]] bool decodeFrom(QByteArrayView bytes);

    bool operator==(const PathRecord &) const = default;
};

} // namespace qiv
