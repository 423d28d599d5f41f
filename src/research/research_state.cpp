// The research state of the running program.
#include "research/research_state.h"

namespace qiv {

bool ResearchState::isExcluded(const QString &path) const
{
    return ExcludedArticles.contains(QLatin1Char(' ') + path + QLatin1Char(' '));
}

ResearchState &researchState()
{
    static ResearchState state;
    return state;
}

} // namespace qiv
