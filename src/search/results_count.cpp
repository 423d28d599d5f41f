// The results count dialog's entries and answers.
#include "search/results_count.h"

#include "platform/vb.h"

namespace qiv::search {

namespace {

// Commas are dropped before vb::Val, so "1,000" reads as 1000.
double numberOf(const QString &text)
{
    QString digits = text;
    digits.remove(u',');
    return vb::Val(digits);
}

} // namespace

ResultsCountChoices ResultsCountEntries(double maxResults, const QString &allText)
{
    ResultsCountChoices choices;
    // -1 means all results, which has its own entry, so it never adds an extra entry.
    bool known = maxResults == -1;
    // Eight entries, 10 to 80. A MaxResults of 30 selects index 2.
    for (int count = 10; count <= 80; count += 10) {
        choices.entries.append(QString::number(count));
        if (maxResults == count) {
            choices.selected = int(choices.entries.size()) - 1;
            known = true;
        }
    }
    choices.entries.append(allText);
    if (maxResults == -1)
        choices.selected = int(choices.entries.size()) - 1;
    choices.entries.append(QString::fromUtf16(kOtherEntry));
    // A MaxResults of 150 matches no entry. It is appended after "Other..." at index 10, and that
    // index is selected.
    if (!known) {
        choices.entries.append(vb::CStr(maxResults));
        choices.selected = int(choices.entries.size()) - 1;
    }
    return choices;
}

std::optional<double> CountAnswer(const QString &answer)
{
    if (vb::Trim(answer).isEmpty() || !vb::IsNumeric(answer))
        return std::nullopt;
    return numberOf(answer);
}

std::optional<double> MaxResultsFromEntry(const QString &entry, const QString &allText)
{
    if (entry == allText)
        return -1;
    // "Other..." itself, or any text that is not a number, writes nothing.
    if (entry == QString::fromUtf16(kOtherEntry) || !vb::IsNumeric(entry))
        return std::nullopt;
    return numberOf(entry);
}

} // namespace qiv::search
