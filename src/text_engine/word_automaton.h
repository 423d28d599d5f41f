// WordAutomaton: every occurrence of a few words in a text, found in one pass.
#pragma once

#include <QHash>
#include <QStringList>
#include <QStringView>

#include <array>
#include <vector>

namespace qiv {

// A multi-word search (a trie with failure links): the text is read once
// whatever the number of words, where one search per word reads it once per
// word. Occurrences are exact, of UTF-16 code units, overlapping ones included.
class WordAutomaton {
public:
    // Empty words are never reported.
    explicit WordAutomaton(const QStringList &words);

    // Calls found(word index, start) for each occurrence, in the order the
    // occurrences end in the text.
    template <class Found> void scan(QStringView text, Found &&found) const
    {
        quint32 row = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            row = m_rows[row + quint32(symbol(text[i].unicode()))];
            if (!(row & kReports)) [[likely]]
                continue;
            row &= ~kReports;
            const int state = int(row / m_width);
            for (int s = m_report[size_t(state)]; s >= 0; s = m_report[size_t(m_fail[size_t(s)])])
                for (int w = m_firstWord[size_t(s)]; w >= 0; w = m_sameEnd[size_t(w)])
                    found(w, i + 1 - m_lengths[size_t(w)]);
        }
    }

private:
    int symbol(char16_t c) const
    {
        if (c < m_ascii.size())
            return m_ascii[c];
        return m_other.value(c, 0);
    }
    int addSymbol(char16_t c);

    std::array<int, 128> m_ascii {};
    QHash<char16_t, int> m_other;
    size_t m_width = 1; // symbols + 1: symbol 0 stands for every character no word holds
    // The states are kept in flat arrays, one allocation each for the whole
    // trie, not one per state: an automaton is built per document.
    // The scan's table: the next state's row (state * m_width), marked by
    // kReports when a word ends there or along its failure links, so that
    // a step is one load.
    static constexpr quint32 kReports = 0x80000000u;
    std::vector<quint32> m_rows;
    std::vector<int> m_fail;
    // The state itself when a word ends there, else the nearest state along
    // its failure links where one does; -1 for none.
    std::vector<int> m_report;
    std::vector<int> m_firstWord; // per state, -1 for none
    std::vector<int> m_sameEnd; // per word: the next word that ends in its state
    std::vector<qsizetype> m_lengths;
};

} // namespace qiv
