// The deep scan's matching rule on lower-cased text.
#include "database/deep_query.h"

#include "platform/vb.h"

#include <QStringList>

namespace qiv {
namespace {

bool holds(QStringView text, const DeepQuery::Term &term)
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
    if (!trimmed.contains(u' ')) {
        m_terms.append({ vb::LCase(query), false });
        return;
    }
    // Runs of blanks would make empty words, which only a run of blanks in
    // the text could satisfy.
    for (const QString &word : vb::Split(trimmed, u" "))
        if (!word.isEmpty())
            m_terms.append({ vb::LCase(word), true });
}

bool DeepQuery::matches(QStringView loweredText) const
{
    if (m_terms.isEmpty())
        return false;
    for (const Term &term : m_terms)
        if (!holds(loweredText, term))
            return false;
    return true;
}

} // namespace qiv
