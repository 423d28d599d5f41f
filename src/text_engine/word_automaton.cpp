// Building the multi-word search: the trie of the words, then its failure links.
#include "text_engine/word_automaton.h"

#include <queue>

namespace qiv {

int WordAutomaton::addSymbol(char16_t c)
{
    int &slot = c < m_ascii.size() ? m_ascii[c] : m_other[c];
    if (slot == 0)
        slot = int(m_width++);
    return slot;
}

WordAutomaton::WordAutomaton(const QStringList &words)
{
    for (const QString &word : words)
        for (QChar c : word)
            addSymbol(c.unicode());

    // The trie; -1 marks a missing edge until the links fill it.
    std::vector<std::vector<int>> edges(1, std::vector<int>(m_width, -1));
    m_output.assign(1, {});
    for (qsizetype w = 0; w < words.size(); ++w) {
        m_lengths.push_back(words[w].size());
        if (words[w].isEmpty())
            continue;
        int state = 0;
        for (QChar c : words[w]) {
            int &edge = edges[size_t(state)][size_t(symbol(c.unicode()))];
            if (edge < 0) {
                edge = int(edges.size());
                edges.emplace_back(m_width, -1);
                m_output.emplace_back();
            }
            state = edge;
        }
        m_output[size_t(state)].push_back(int(w));
    }

    // Breadth first: a state's failure link is the longest proper suffix
    // that is also in the trie; its missing edges are those of that suffix.
    std::vector<int> fail(edges.size(), 0);
    std::queue<int> pending;
    for (int &edge : edges[0]) {
        if (edge < 0)
            edge = 0;
        else
            pending.push(edge);
    }
    while (!pending.empty()) {
        const int state = pending.front();
        pending.pop();
        const std::vector<int> &suffixOutput = m_output[size_t(fail[size_t(state)])];
        m_output[size_t(state)].insert(m_output[size_t(state)].end(), suffixOutput.begin(), suffixOutput.end());
        for (size_t s = 0; s < m_width; ++s) {
            int &edge = edges[size_t(state)][s];
            if (edge < 0) {
                edge = edges[size_t(fail[size_t(state)])][s];
            } else {
                fail[size_t(edge)] = edges[size_t(fail[size_t(state)])][s];
                pending.push(edge);
            }
        }
    }
    m_next.reserve(edges.size() * m_width);
    for (const std::vector<int> &row : edges)
        m_next.insert(m_next.end(), row.begin(), row.end());
}

} // namespace qiv
