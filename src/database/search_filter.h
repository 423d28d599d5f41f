// SearchFilter: the category, source and date filter that every lookup applies.
#pragma once

#include "database/app_state.h"

namespace qiv {

struct SearchFilter {
    double categoryId = -1; // keep documents whose CategoryId equals it; -1 = any (0 keeps the uncategorised)
    double sourceId = -1; // the same for SourceId
    double dateFrom = 0; // the date range applies only when both bounds are other than 0,
    double dateTo = 0; // bounds included, the whole stored value compared

    bool hasDateRange() const { return dateFrom != 0 && dateTo != 0; }
    // Whether any test needs the document's information record.
    bool isActive() const { return categoryId != -1 || sourceId != -1 || hasDateRange(); }
    bool passes(double categoryIdOfDocument, double sourceIdOfDocument, double documentDate) const
    {
        if (categoryId != -1 && categoryIdOfDocument != categoryId)
            return false;
        if (sourceId != -1 && sourceIdOfDocument != sourceId)
            return false;
        return !hasDateRange() || !(documentDate > dateTo || documentDate < dateFrom);
    }

    bool operator==(const SearchFilter &) const = default;
};

// The application-wide filter (CategoryFilter, SourceFilter, DateFilterFrom,
// DateFilterTo) that the search windows pass to the lookups.
inline SearchFilter searchFilterOf(const AppState &state)
{
    return { state.CategoryFilter, state.SourceFilter, state.DateFilterFrom, state.DateFilterTo };
}

} // namespace qiv
