// The orders of the results list: relevance, category, source, size, date and name.
#pragma once

#include "search/result_rows.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace qiv::search {

// The entries of the sort box, by their 1-based position.
enum class ResultOrder { Relevance = 1, Category = 2, Source = 3, Size = 4, Date = 5, Name = 6 };

// The size of a document's file in bytes; 0 for a web address, a missing
// file or anything that is not a plain file.
qint64 DocumentFileSize(const QString &path);

// The positions of the rows in the new order, for rows given in relevance
// (hit-list) order. Every order is stable, so rows that compare equal keep
// their hit-list order:
//  - Relevance: as given;
//  - Category, Source, Name: the column's text (the full path for Name),
//    ascending, compared by the locale's collation without regard to case;
//  - Date: the date value, earliest first (documents without a date first);
//  - Size: the file's size, largest first (web addresses and missing files
//    count 0 and so come last).
QList<qsizetype> OrderResults(const QList<ResultRow> &rows, ResultOrder order,
    const std::function<qint64(const QString &)> &sizeOf = DocumentFileSize);

// The order a click on a column header picks (columns counted from 1:
// Article, Source, Category, Date); nothing for another column.
std::optional<ResultOrder> OrderForColumn(int column);

} // namespace qiv::search
