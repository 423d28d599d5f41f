// What the results-database command hands to its window: the documents of the results list, each with its number.
#pragma once

#include "search/result_rows.h"

#include <QList>
#include <QString>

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

} // namespace qiv::search
