// Counts the words of a blank-separated text in one pass, as the keyword extractors count them.
#pragma once

#include "text_engine/block_list.h"

#include <QHash>
#include <QString>
#include <QStringView>
#include <QVarLengthArray>

#include <vector>

namespace qiv {

// The extractors take a word at its first occurrence that the block list lets
// through and count the occurrences of " word " (lower case) from the blank
// after it onward, without overlap: two equal words in a row share a blank,
// so the second of such a pair is not counted. WordTally gives the same counts
// from a single pass over the words, in place of one scan of the rest of the
// text per word.
class WordTally {
public:
    struct Entry {
        QString word;           // spelling of the first occurrence
        qint64 count = 0;
        qint64 lastCounted = -2; // index of the last later occurrence counted
    };

    // countFirst: whether the first occurrence counts itself.
    WordTally(const BlockList &blockList, bool countFirst);

    // Word number index of the text (empty words included); the last piece of
    // the text, after its last blank, is only counted, never taken.
    void add(QStringView word, qint64 index, bool lastPiece);

    // Entries in the order of their first occurrence.
    const std::vector<Entry> &entries() const { return m_entries; }
    // Whether word is the first spelling of a taken word longer than two
    // characters that does not end in "s" (the extractors' singular list).
    bool isSingular(QStringView word);

private:
    static constexpr qint32 kBlocked = -1;

    // Lower-cases into m_key; true when the word is plain ASCII.
    bool lowerIntoKey(QStringView word);

    const BlockList &m_blockList;
    bool m_countFirst;
    QHash<QString, qint32> m_index; // lower-case word -> entry, or kBlocked
    std::vector<Entry> m_entries;
    QString m_key;
    QString m_upper;
};

// The last stage of a rewrite chain: cuts the text at blanks and hands each
// piece to a WordTally.
class TallySink {
public:
    explicit TallySink(WordTally &tally) : m_tally(tally) {}
    void push(QChar c)
    {
        if (c == u' ') {
            m_tally.add(QStringView(m_word.constData(), m_word.size()), m_index++, false);
            m_word.clear();
        } else {
            m_word.append(c);
        }
    }
    void finish() { m_tally.add(QStringView(m_word.constData(), m_word.size()), m_index++, true); }

private:
    WordTally &m_tally;
    QVarLengthArray<QChar, 64> m_word;
    qint64 m_index = 0;
};

} // namespace qiv
