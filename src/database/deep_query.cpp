// The deep scan's matching rule on lower-cased text.
#include "database/deep_query.h"

#include "platform/vb.h"

namespace qiv {
namespace {

// Tries each place where a blank and the core stand, overlapping ones included; a place counts
// only when another character follows, so a core at the very end of the text never holds. E.g. "
// cat." with fullStopEnds holds "cat": the full stop follows.
bool holdsTerm(QStringView text, const DeepQuery::Term &term)
{
    const QString needle = u' ' + term.core;
    for (qsizetype at = text.indexOf(needle); at >= 0; at = text.indexOf(needle, at + 1)) {
        const qsizetype next = at + needle.size();
        if (next < text.size() && (text[next] == u' ' || (term.fullStopEnds && text[next] == u'.')))
            return true;
    }
    return false;
}

} // namespace

DeepQuery::DeepQuery(const QString &query)
{
    const QString trimmed = vb::Trim(query);
    if (trimmed.isEmpty())
        return;
    // A single word is not trimmed and takes fullStopEnds false, so only a blank may end it.
    if (!trimmed.contains(u' ')) {
        termOf(vb::LCase(query), false);
        return;
    }
    const BooleanQuery parsed = parseBooleanQuery(trimmed);
    if (parsed.first.isEmpty())
        return;
    termOf(vb::LCase(parsed.first), true);
    for (const BooleanQuery::Pair &pair : parsed.pairs)
        m_steps.append({ pair.op, termOf(vb::LCase(pair.word), true) });
}

// A repeated word gets its first index back, so several steps may share one term.
qsizetype DeepQuery::termOf(const QString &core, bool fullStopEnds)
{
    for (qsizetype i = 0; i < m_terms.size(); ++i)
        if (m_terms[i].core == core)
            return i;
    m_terms.append({ core, fullStopEnds });
    m_longestNeedle = qMax(m_longestNeedle, core.size() + 1);
    return m_terms.size() - 1;
}

void DeepQuery::findTerms(QStringView loweredText, Presence &present) const
{
    for (qsizetype i = 0; i < m_terms.size(); ++i)
        if (!present[i] && holdsTerm(loweredText, m_terms[i]))
            present[i] = true;
}

// Steps fold left to right in the order written, each through combinePair.
bool DeepQuery::holds(const Presence &present) const
{
    if (m_terms.isEmpty())
        return false;
    bool hit = present[0];
    for (const Step &step : m_steps)
        hit = combinePair(step.op, hit, present[step.term]);
    return hit;
}

// With a word still missing, a NOT step could yet turn a hit off; without one, the hit can only
// appear.
bool DeepQuery::settled(const Presence &present) const
{
    if (!present.contains(false))
        return true;
    for (const Step &step : m_steps)
        if (step.op == BooleanOperator::Not)
            return false;
    return holds(present);
}

bool DeepQuery::matches(QStringView loweredText) const
{
    Presence present = noTerms();
    findTerms(loweredText, present);
    return holds(present);
}

} // namespace qiv
