// Choosing the results database's documents and naming a classification.
#include "search/result_handover.h"

#include "platform/vb.h"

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

std::optional<QString> ClassificationName(const QString &classification, bool english)
{
    static const QString names[4][2] = {
        { u"Unclassified"_s, u"לא מסווג"_s },
        { u"Classified"_s, u"מסווג"_s },
        { u"Secret"_s, u"סודי"_s },
        { u"Top Secret"_s, u"סודי בהחלט"_s },
    };
    const QString text = vb::Trim(QString(classification).remove(QChar(0)));
    if (!vb::IsNumeric(text))
        return std::nullopt;
    const double value = vb::Val(text);
    for (int c = 1; c <= 4; ++c)
        if (value == c)
            return names[c - 1][english ? 0 : 1];
    return std::nullopt;
}

} // namespace qiv::search
