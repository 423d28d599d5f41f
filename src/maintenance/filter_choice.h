// The search filter dialog's rules: which picker entry shows a stored filter, and what OK stores.
#pragma once

#include "maintenance/categories_sources.h"

#include <QDate>
#include <QList>

namespace qiv::maintenance {

// The entry to select in a picker whose entry 0 is the any-entry, followed
// by the ids listed: the entry of the stored id, found by id (a file with
// blank records puts ids off their positions); the any-entry for -1 and for
// an id that is no longer listed.
int FilterEntryFor(const QList<IdName> &listed, double storedId);

// The value OK stores for the id paired with the selected entry: the id,
// and -1 (any) for the any-entry or no selection (0).
double FilterValueOf(double pairedId);

struct DateRange {
    double from = 0;
    double to = 0;
    bool operator==(const DateRange &) const = default;
};

// The range OK stores for two picked days, in the order given: from the
// first moment of the first day to the last second of the second, so the
// documents that arrived on the last day, at any hour, are in it. No range
// (0, 0) when the range is not enabled.
DateRange FilterDateRange(bool enabled, const QDate &first, const QDate &last);

// The day a stored bound shows in its picker (the date of a day number; a
// bound of 0 shows 30 December 1899).
QDate FilterDateShown(double bound);

} // namespace qiv::maintenance
