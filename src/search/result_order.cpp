// Putting the results rows in the order the sort box names, each row kept whole.
#include "search/result_order.h"

#include "database/document_kind.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QFileInfo>

#include <algorithm>
#include <numeric>

namespace qiv::search {

namespace {

// Gives the positions 0 to n-1, which is the order that leaves the rows as given. For n = 3 it
// gives 0, 1, 2.
QList<qsizetype> identity(qsizetype n)
{
    QList<qsizetype> order(n);
    std::iota(order.begin(), order.end(), qsizetype(0));
    return order;
}

// Sorts positions rather than keys, so each entry of the result is the index of an original row.
// std::stable_sort keeps ties in their given order. Keys {5, 3, 5} sorted ascending give 1, 0, 2.
template <class Key, class Less> QList<qsizetype> stableBy(const QList<Key> &keys, Less less)
{
    QList<qsizetype> order = identity(keys.size());
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) { return less(keys[a], keys[b]); });
    return order;
}

// Each row's key is built once, from the case-folded text with a case-insensitive collator. The
// sort then compares keys rather than collating strings on every comparison.
QList<qsizetype> byText(const QList<ResultRow> &rows, QString ResultRow::*column)
{
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    QList<QCollatorSortKey> keys;
    keys.reserve(rows.size());
    for (const ResultRow &row : rows)
        keys.append(collator.sortKey((row.*column).toCaseFolded()));
    return stableBy(keys, [](const QCollatorSortKey &a, const QCollatorSortKey &b) { return a.compare(b) < 0; });
}

} // namespace

qint64 DocumentFileSize(const QString &path)
{
    // An empty path or a web address counts 0 without touching the file system.
    if (path.isEmpty() || mainMdl::IsWebAddress(path))
        return 0;
    const QFileInfo file(path);
    return file.isFile() ? file.size() : 0;
}

QList<qsizetype> OrderResults(
    const QList<ResultRow> &rows, ResultOrder order, const std::function<qint64(const QString &)> &sizeOf)
{
    switch (order) {
    case ResultOrder::Category:
        return byText(rows, &ResultRow::category);
    case ResultOrder::Source:
        return byText(rows, &ResultRow::source);
    case ResultOrder::Name:
        return byText(rows, &ResultRow::path);
    // Dates compare as raw doubles, so rows with date 0 (no date) come before any positive date.
    case ResultOrder::Date: {
        QList<double> dates;
        dates.reserve(rows.size());
        for (const ResultRow &row : rows)
            dates.append(row.date);
        return stableBy(dates, std::less<double>());
    }
    case ResultOrder::Size: {
        QList<qint64> sizes;
        sizes.reserve(rows.size());
        for (const ResultRow &row : rows)
            sizes.append(sizeOf ? sizeOf(row.path) : 0);
        // std::greater puts the largest first. With no sizeOf given, every row counts 0 and the
        // given order stays.
        return stableBy(sizes, std::greater<qint64>());
    }
    case ResultOrder::Relevance:
        break;
    }
    // Relevance, and any value outside the enum, keeps the rows as given.
    return identity(rows.size());
}

// Size and Relevance have no column. Column 0 and any column above 4 give nothing.
std::optional<ResultOrder> OrderForColumn(int column)
{
    switch (column) {
    case 1:
        return ResultOrder::Name;
    case 2:
        return ResultOrder::Source;
    case 3:
        return ResultOrder::Category;
    case 4:
        return ResultOrder::Date;
    default:
        return std::nullopt;
    }
}

} // namespace qiv::search
