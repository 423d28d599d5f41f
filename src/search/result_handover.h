// What the result commands hand to other windows: the results database's documents and the classification's name.
#pragma once

#include "search/result_rows.h"

#include <QList>
#include <QString>

#include <optional>

namespace qiv::search {

// A document the results database is built from, with the number of the
// row it came from (so that it takes that row's information record).
struct HandOverEntry {
    QString path;
    qint64 documentNumber = 0;
    bool operator==(const HandOverEntry &) const = default;
};

// The rows whose file exists, and every row whose path begins with "http",
// in list order; rows whose file is missing are left out.
QList<HandOverEntry> ResultsDatabaseEntries(const QList<ResultRow> &rows);

// The name of a classification ("1" Unclassified to "4" Top Secret, compared
// as numbers) in English or Hebrew; nothing for any other value.
std::optional<QString> ClassificationName(const QString &classification, bool english);

} // namespace qiv::search
