// Hit lists combined by document number.
#include "database/hit_set.h"

namespace qiv {

HitSet::HitSet(const QList<WordHit> &hits)
{
    // A list with several hits for one document keeps only the first, since append refuses the
    // rest.
    for (const WordHit &hit : hits)
        append(hit);
}

bool HitSet::append(const WordHit &hit)
{
    if (m_index.contains(hit.documentNumber))
        return false;
    m_index.insert(hit.documentNumber, m_hits.size());
    m_hits.append(hit);
    m_alive.append(true);
    return true;
}

void HitSet::remove(qint64 document)
{
    const auto it = m_index.constFind(document);
    if (it == m_index.cend())
        return;
    // Marking the hit dead rather than erasing it keeps every position stored in m_index valid;
    // the document can be appended again later, at the end.
    m_alive[*it] = false;
    m_index.erase(it);
}

QList<WordHit> HitSet::hits() const
{
    QList<WordHit> out;
    // m_index holds only live documents, so its size is the exact output count.
    out.reserve(m_index.size());
    for (qsizetype i = 0; i < m_hits.size(); ++i)
        if (m_alive[i])
            out.append(m_hits[i]);
    return out;
}

} // namespace qiv
