// HitSet: a hit list being combined, with entry tests and removals by document number.
#pragma once

#include "database/word_lookup.h"

#include <QHash>
#include <QList>

namespace qiv {

// The boolean and word-family lookups test whether a document is in a list
// and cut documents out of it. They do it by document number, never by
// searching the list's text, so a path that is the tail of another path is
// never taken for it, and each test costs the same however long the list is.
class HitSet {
public:
    HitSet() = default;
    explicit HitSet(const QList<WordHit> &hits);

    bool contains(qint64 document) const { return m_index.contains(document); }
    bool isEmpty() const { return m_index.isEmpty(); }
    qsizetype size() const { return m_index.size(); }

    // Adds a hit at the end unless its document is in the set already.
    bool append(const WordHit &hit);
    // Cuts the document's hit out, wherever it stands; the rest keep their order.
    void remove(qint64 document);

    // The hits in order.
    QList<WordHit> hits() const;

private:
    QList<WordHit> m_hits;
    QList<bool> m_alive; // a removed hit leaves a gap until hits() closes it
    QHash<qint64, qsizetype> m_index;
};

} // namespace qiv
