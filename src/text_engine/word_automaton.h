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
        int state = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            state = m_next[size_t(state) * m_width + size_t(symbol(text[i].unicode()))];
            for (int w : m_output[size_t(state)])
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
    std::vector<int> m_next;
    std::vector<std::vector<int>> m_output;
    std::vector<qsizetype> m_lengths;
};

} // namespace qiv
