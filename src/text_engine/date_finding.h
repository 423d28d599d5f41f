// Dates written in a text: English month names and numbers with slashes.
#pragma once

#include <QString>

#include <optional>

namespace qiv::mdlStrings {

// The dates of a text as a list, each entry followed by "|", each kept once:
// month-name dates («15, August 1999.», «3 October», "May") for every month of
// monthNames (the MonthNames text) met at the start of a word, and the digit
// and slash runs of the words near each "/" («12/05/1999»). Entries with a
// sort key come in descending key order; the others keep their places.
// "" when the text holds no date.
QString FindDates(const QString &text, const QString &monthNames);

// The year, month / 12 and day / 30 of a date entry added up, so that later
// dates sort first; nothing when a word of the entry is no number (a slash
// entry).
std::optional<double> DateSortKey(const QString &entry);

} // namespace qiv::mdlStrings
