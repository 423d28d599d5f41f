// The summary window's undo history: up to 51 snapshots of the rich text, walked by Undo and Redo.
#pragma once

#include <QByteArray>
#include <QList>

#include <optional>

namespace qiv::summaries {

// Entry position() holds the text the box shows. Each recorded change goes
// into the entry after it; once the last entry (50) is in use the oldest
// snapshot is dropped, so the history keeps the 51 newest states.
//
// Unlike a plain ring of 51 slots, an entry is only ever written back into
// the box when it holds a state the box really had: the state before the
// first change is kept as entry 0 (setCurrent), and Redo stops at the newest
// recorded change, so neither Undo nor Redo can empty the box with a slot
// that was never written or belongs to an abandoned line of edits.
class UndoHistory {
public:
    static constexpr int kEntries = 51;
    static constexpr int kLast = kEntries - 1;

    UndoHistory();

    int position() const { return m_position; }
    // The newest entry Redo may reach.
    int newest() const { return m_newest; }
    const QByteArray &entry(int index) const { return m_entries.at(index); }

    // The box now shows this without it being an edit (a rebuild, a
    // caller's text): it replaces the current entry.
    void setCurrent(const QByteArray &snapshot);
    // An edit: the snapshot goes into the next entry, and what was undone
    // before it can no longer be redone.
    void record(const QByteArray &snapshot);
    // The entry to show after stepping back; nothing at entry 0.
    std::optional<QByteArray> undo();
    // The entry to show after stepping forward; nothing at the newest.
    std::optional<QByteArray> redo();

private:
    QList<QByteArray> m_entries;
    int m_position = 0;
    int m_newest = 0;
};

} // namespace qiv::summaries
