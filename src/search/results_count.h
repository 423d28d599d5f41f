// The choices of the results count dialog and what its answers mean for MaxResults.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace qiv::search {

inline constexpr char16_t kOtherEntry[] = u"Other...";

struct ResultsCountChoices {
    QStringList entries;
    int selected = -1;
};

// "10" to "80", the all-results text, "Other..." and, when MaxResults is
// none of those counts and not -1, MaxResults itself; the entry matching
// MaxResults is selected.
ResultsCountChoices ResultsCountEntries(double maxResults, const QString &allText);

// The number an answer of the "Other..." question holds (a number in the
// system's number form, blanks around it allowed); nothing for an empty
// answer or text that is not a number.
std::optional<double> CountAnswer(const QString &answer);

// What OK writes into MaxResults for the chosen entry: its number, -1 for
// the all-results text, nothing for any other entry.
std::optional<double> MaxResultsFromEntry(const QString &entry, const QString &allText);

} // namespace qiv::search
