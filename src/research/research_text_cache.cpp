// The research build's text cache: a character budget, oldest out first.
#include "research/research_text_cache.h"

namespace qiv {

std::optional<QString> ResearchTextCache::find(const QString &path) const
{
    const auto found = m_texts.constFind(path);
    if (found == m_texts.cend())
        return std::nullopt;
    return *found;
}

void ResearchTextCache::insert(const QString &path, const QString &text)
{
    if (text.size() > m_budget || m_texts.contains(path))
        return;
    while (m_used + text.size() > m_budget && !m_order.isEmpty())
        m_used -= m_texts.take(m_order.dequeue()).size();
    m_texts.insert(path, text);
    m_order.enqueue(path);
    m_used += text.size();
}

} // namespace qiv
