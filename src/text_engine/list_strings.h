// The list string ("|"-terminated entries of ";"-separated fields) and the operations that read and combine it.
#pragma once

#include <QString>

#include <optional>

namespace qiv {

// One slot of the keyword extractors' fixed table.
struct KeywordSlot {
    double Count = 0;
    QString Word;
    bool operator==(const KeywordSlot &) const = default;
};

namespace mdlStrings {

// Hands f(index, item) every item of a list in order, from 0: every piece
// before a "|"; the text after the last "|" is not an item. Views into the
// list, so that reading a list costs no string per item.
template <class F> void ForEachListItem(QStringView list, F &&f)
{
    qsizetype from = 0;
    for (qsizetype index = 0;; ++index) {
        const qsizetype bar = list.indexOf(u'|', from);
        if (bar < 0)
            return;
        f(index, list.sliced(from, bar - from));
        from = bar + 1;
    }
}

QString GetListKeys(const QString &list);
QString GetListValues(const QString &list);
// The second field of the key's entry; "0" when the key reads as a number or
// is absent.
QString GetListValue(const QString &list, const QString &key);
// The rest of the key's entry after "key;" (case-insensitive match); "" when
// key or list is empty, "0" when the key is absent.
QString ListFieldLookup(const QString &key, const QString &list);
// 1-based position that keeps a descending list of numbers descending; 0 for
// an empty list.
qint64 FindInSortedList(const QString &list, double value);
// The same rule over n numbers that item(i) reads (i from 0 to n - 1), for
// callers that keep the numbers in an array; 0 when n is 0.
template <class Item> qint64 SortedInsertPosition(qint64 n, Item &&item, double value);
QString CleanListItems(const QString &list);
QString CommonListItems(const QString &first, const QString &second);
// Nothing when the value list has no value for a key.
std::optional<QString> ListToRecords(const QString &keys, const QString &values);
void SwapKeywordSlots(KeywordSlot &a, KeywordSlot &b);

template <class Item> qint64 SortedInsertPosition(qint64 n, Item &&item, double value)
{
    if (n <= 0)
        return 0;
    auto at = [&](qint64 i) -> double { return i >= 0 && i < n ? double(item(i)) : 0.0; };
    auto half = [](qint64 x) { return x >= 0 ? x / 2 : -((1 - x) / 2); }; // floor(x / 2)

    if (at(n - 1) >= value)
        return n + 1;
    if (at(0) <= value)
        return 1;

    // lo and hi count from the end of the list while the probe counts from
    // its start; the steps are kept as the stored lists were built with them.
    qint64 lo = 0;
    qint64 hi = n - 1;
    qint64 probe = (n - 1) - half(lo + hi);
    for (qint64 guard = 0; guard <= 2 * n + 2; ++guard) {
        if (at(hi) == value)
            return hi + 2;
        if (at(lo) == value)
            return lo + 2;
        const double a = at(probe);
        const double b = at(probe + 1);
        if (a == value || (a >= value && b <= value))
            return probe + 2;
        if (a > value) {
            hi = (n - 1) - probe;
            probe = (n - 1) - half(lo + hi);
        } else {
            lo = (n - 1) - probe;
            probe = (n - 1) - (half(lo + hi) + 1);
        }
    }
    // Only a list far from sorted gets here; appending keeps every entry.
    return n + 1;
}

} // namespace mdlStrings

namespace mainMdl {

// The items of a list (pieces before each "|"), each kept once, in the order
// of first occurrence, compared whole and exactly.
QString UniqueListItems(const QString &list);

} // namespace mainMdl
} // namespace qiv
