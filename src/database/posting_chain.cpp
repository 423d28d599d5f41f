// The chain walk that stops at the last flag, a bad record number, a cycle or the step limit.
#include "database/posting_chain.h"

#include "database/coding.h"

#include <algorithm>

namespace qiv {
namespace {

// About 8 KiB of postings per read: a built chain is one run, and longer
// runs than this are rare.
constexpr qint64 kChainReadAhead = 240;

} // namespace

PostingChain::PostingChain(RecordFile &dta, double firstPosting)
    : m_dta(dta)
    , m_first(firstPosting)
{
    m_dta.setReadAhead(kChainReadAhead);
}

bool PostingChain::stop(ChainEnd why)
{
    m_end = why;
    return false;
}

bool PostingChain::next()
{
    if (m_end != ChainEnd::Running)
        return false;
    if (m_steps > 0 && m_posting.isLast())
        return stop(ChainEnd::LastFlag);
    const qint64 n = coding::recordNumberOf(m_steps == 0 ? m_first : m_posting.NextPosting);
    if (!m_dta.contains(n))
        return stop(ChainEnd::OutOfRange);
    if (visited(n))
        return stop(ChainEnd::Revisit);
    // Unreachable while every visited record is remembered; kept so that the
    // walk's end never rests on the visited set alone.
    if (m_steps >= m_dta.recordCount())
        return stop(ChainEnd::StepLimit);
    if (!m_posting.decodeFrom(m_dta.fetch(n)))
        return stop(m_dta.readStatus() ? ChainEnd::ShortRead : ChainEnd::ReadError);
    if (m_climbing)
        m_climbed.push_back(n);
    else
        m_visited.insert(n);
    m_record = n;
    ++m_steps;
    return true;
}

bool PostingChain::visited(qint64 record)
{
    if (!m_climbing)
        return m_visited.contains(record);
    if (m_climbed.empty() || record > m_climbed.back())
        return false;
    if (std::binary_search(m_climbed.begin(), m_climbed.end(), record))
        return true;
    m_climbing = false;
    m_visited = QSet<qint64>(m_climbed.begin(), m_climbed.end());
    m_climbed = {};
    return false;
}

QString chainEndName(ChainEnd end)
{
    switch (end) {
    case ChainEnd::Running:
        return QStringLiteral("running");
    case ChainEnd::LastFlag:
        return QStringLiteral("last flag");
    case ChainEnd::OutOfRange:
        return QStringLiteral("next posting out of range");
    case ChainEnd::Revisit:
        return QStringLiteral("cycle");
    case ChainEnd::StepLimit:
        return QStringLiteral("step limit");
    case ChainEnd::ShortRead:
        return QStringLiteral("short read");
    case ChainEnd::ReadError:
        return QStringLiteral("read error");
    }
    return {};
}

} // namespace qiv
