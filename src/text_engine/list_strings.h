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
QString CleanListItems(const QString &list);
QString CommonListItems(const QString &first, const QString &second);
// Nothing when the value list has no value for a key.
std::optional<QString> ListToRecords(const QString &keys, const QString &values);
void SwapKeywordSlots(KeywordSlot &a, KeywordSlot &b);

} // namespace mdlStrings

namespace mainMdl {

// The items of a list (pieces before each "|"), each kept once, in the order
// of first occurrence, compared whole and exactly.
QString UniqueListItems(const QString &list);

} // namespace mainMdl
} // namespace qiv
