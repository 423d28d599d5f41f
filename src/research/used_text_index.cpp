// The taken-text index: runs of four characters with their places, and the search from the rarest run.
#include "research/used_text_index.h"

#include "platform/vb.h"

#include <limits>

namespace qiv {

QString UsedTextIndex::squeeze(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        if (c != u' ')
            out.append(c);
    return vb::UCase(out);
}

// Four 16-bit code units fill the 64 bits exactly, so two different runs never share a key; the
// pointer must have four characters after it.
quint64 UsedTextIndex::runKey(const QChar *at)
{
    quint64 key = 0;
    for (qsizetype i = 0; i < kRun; ++i)
        key = (key << 16) | at[i].unicode();
    return key;
}

// Each position is appended to m_previous in turn, so its index there is the position itself; this
// holds only when start equals the count already indexed.
void UsedTextIndex::indexFrom(qsizetype start)
{
    const QChar *data = m_text.constData();
    for (qsizetype p = start; p + kRun <= m_text.size(); ++p) {
        Runs &runs = m_runs[runKey(data + p)];
        m_previous.append(runs.last);
        runs.last = p;
        ++runs.count;
    }
    // m_indexed is the first position not yet indexed; the max keeps it from going below zero
    // while the text is shorter than a run, since a 2-character text would give -1.
    m_indexed = std::max<qsizetype>(m_indexed, m_text.size() - kRun + 1);
}

void UsedTextIndex::append(QStringView text)
{
    m_text += squeeze(text);
    // Indexing resumes at m_indexed, not at the new text's start, so the runs that cross the old
    // end are indexed too: "ABC" plus "DE" indexes positions 0 and 1.
    indexFrom(m_indexed);
}

bool UsedTextIndex::contains(QStringView piece) const
{
    const QString needle = squeeze(piece);
    if (needle.isEmpty())
        return true;
    if (needle.size() < kRun)
        return m_text.contains(needle);

    // The run of the needle that the text holds least often decides where to look.
    qsizetype bestOffset = 0;
    qsizetype bestCount = std::numeric_limits<qsizetype>::max();
    qsizetype bestLast = -1;
    for (qsizetype offset = 0; offset + kRun <= needle.size(); ++offset) {
        const auto found = m_runs.constFind(runKey(needle.constData() + offset));
        if (found == m_runs.cend())
            return false;
        if (found->count < bestCount) {
            bestCount = found->count;
            bestOffset = offset;
            bestLast = found->last;
        }
    }
    const QStringView text(m_text);
    // The chain is walked from the newest place of the rarest run back through m_previous, and
    // start is where the needle would begin.
    for (qsizetype p = bestLast; p >= 0; p = m_previous[p]) {
        const qsizetype start = p - bestOffset;
        if (start >= 0 && start + needle.size() <= text.size() && text.sliced(start, needle.size()) == needle)
            return true;
    }
    return false;
}

} // namespace qiv
