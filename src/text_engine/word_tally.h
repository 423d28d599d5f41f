// Counts the words of a blank-separated text in one pass, as the keyword extractors count them.
#pragma once

#include "text_engine/block_list.h"
#include "text_engine/word_index.h"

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
    // countFirst: whether the first occurrence counts itself; textSize sizes
    // the tables.
    WordTally(const BlockList &blockList, bool countFirst, qsizetype textSize);

    // Word number index of the text (empty words included), as written and in
    // lower case; the last piece of the text, after its last blank, is only
    // counted, never taken.
    void add(QStringView word, QStringView lower, bool ascii, qint64 index, bool lastPiece);

    // Taken words, in the order of their first occurrence.
    qsizetype size() const { return qsizetype(m_taken.size()); }
    QStringView word(qsizetype i) const
    {
        const Spelling s = m_taken[size_t(i)];
        return QStringView(m_spellings.data() + s.from, s.size);
    }
    qint64 count(qsizetype i) const { return m_counts[size_t(m_taken[size_t(i)].id)].count; }

    // Whether word is the first spelling of a taken word longer than two
    // characters that does not end in "s" (the extractors' singular list).
    bool isSingular(QStringView word) const;

private:
    static constexpr qint64 kBlocked = -1;

    struct Counts {
        qint64 count = kBlocked; // kBlocked until the word is taken
        qint64 lastCounted = -2; // word number of the last later occurrence counted
    };
    struct Spelling {
        qint32 id; // the word in m_index
        qint32 size;
        qint64 from;
    };

    const BlockList &m_blockList;
    bool m_countFirst;
    WordIndex m_index;                  // lower-case words met
    std::vector<Counts> m_counts;       // per word of m_index
    std::vector<Spelling> m_taken;      // per taken word, in order
    std::vector<qint32> m_takenNumber;  // per word of m_index: its number in m_taken
    std::vector<char16_t> m_spellings;  // the first spellings of the taken words
    QVarLengthArray<QChar, 64> m_upper;
};

// The last stage of a rewrite chain: cuts the text at blanks and hands each
// piece, with its lower-case form, to a WordTally.
class TallySink {
public:
    explicit TallySink(WordTally &tally) : m_tally(tally) {}
    Q_ALWAYS_INLINE void push(QChar c)
    {
        if (c == u' ')
            flush(false);
        else
            append(c);
    }
    void passRun(const QChar *p, qsizetype n);
    bool quiet() const { return true; }
    template <typename Specials>
    void addSpecials(Specials &) const
    {
    }
    void finish() { flush(true); }

private:
    Q_ALWAYS_INLINE void append(QChar c)
    {
        m_word.append(c);
        const char16_t u = c.unicode();
        m_ascii = m_ascii && u < 0x80;
        m_lower.append(QChar(u >= u'A' && u <= u'Z' ? char16_t(u + 32) : u));
    }
    // The word gathered so far.
    void flush(bool lastPiece);

    WordTally &m_tally;
    QVarLengthArray<QChar, 64> m_word;
    QVarLengthArray<QChar, 64> m_lower;
    QString m_lowered; // a word beyond ASCII, lowered
    bool m_ascii = true;
    qint64 m_index = 0;
};

} // namespace qiv
