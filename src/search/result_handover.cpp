// Choosing the results database's documents.
#include "search/result_handover.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace qiv::search {

QList<HandOverEntry> ResultsDatabaseEntries(const QList<ResultRow> &rows)
{
    QList<HandOverEntry> entries;
    for (const ResultRow &row : rows)
        if (row.path.startsWith(u"http"_s) || (!row.path.isEmpty() && QFileInfo(row.path).isFile()))
            entries.append({ row.path, row.documentNumber });
    return entries;
}

} // namespace qiv::search
