// The fixed-size undo history of the summary window.
#include "summaries/undo_history.h"

namespace qiv::summaries {

// All 51 entries start as empty byte arrays.
UndoHistory::UndoHistory()
    : m_entries(kEntries)
{
}

void UndoHistory::setCurrent(const QByteArray &snapshot)
{
    m_entries[m_position] = snapshot;
}

void UndoHistory::record(const QByteArray &snapshot)
{
    // Once entry 50 is in use, the oldest entry is dropped and an empty one appended. The position
    // stays at 50 and the snapshot overwrites it.
    if (m_position == kLast) {
        m_entries.removeFirst();
        m_entries.append(QByteArray());
    } else {
        ++m_position;
    }
    m_entries[m_position] = snapshot;
    // Newest becomes the current entry, so states undone before this edit can no longer be redone.
    m_newest = m_position;
}

std::optional<QByteArray> UndoHistory::undo()
{
    if (m_position == 0)
        return std::nullopt;
    --m_position;
    return m_entries[m_position];
}

std::optional<QByteArray> UndoHistory::redo()
{
    if (m_position >= m_newest)
        return std::nullopt;
    ++m_position;
    return m_entries[m_position];
}

} // namespace qiv::summaries
