// Search filter choices.
#include "maintenance/filter_choice.h"

#include "platform/vb.h"

#include <cmath>

namespace qiv::maintenance {
namespace {

// Converts picker entries to stored filter ids and back. It also converts picked dates to
// day-number bounds counted from 30 December 1899, and bounds back to dates.
const QDate kDayZero(1899, 12, 30);
// The fraction of a day at 23:59:59; a last day of day number 2 stores 2 + 86399/86400.
constexpr double kLastSecond = 86399.0 / 86400.0;

} // namespace

int FilterEntryFor(const QList<IdName> &listed, double storedId)
{
    if (storedId == -1)
        return 0;
    // Entry 0 is the any-entry, so the id at list position i is entry i + 1.
    for (qsizetype i = 0; i < listed.size(); ++i)
        if (listed[i].id == storedId)
            return int(i + 1);
    return 0;
}

double FilterValueOf(double pairedId)
{
    return pairedId == 0 ? -1 : pairedId;
}

DateRange FilterDateRange(bool enabled, const QDate &first, const QDate &last)
{
    if (!enabled)
        return {};
    return { double(kDayZero.daysTo(first)), double(kDayZero.daysTo(last)) + kLastSecond };
}

QDate FilterDateShown(double bound)
{
    return kDayZero.addDays(qint64(std::floor(bound)));
}

} // namespace qiv::maintenance
