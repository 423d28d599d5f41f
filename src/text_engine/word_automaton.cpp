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
    // At most one state per character of the words, and the root.
    size_t bound = 1;
    for (const QString &word : words)
        bound += size_t(word.size());
    std::vector<int> next;
    next.reserve(bound * m_width);
    next.assign(m_width, -1); // state * m_width + symbol
    m_firstWord.reserve(bound);
    m_lengths.reserve(words.size());
    m_firstWord.assign(1, -1);
    std::vector<int> lastWord;
    lastWord.reserve(bound);
    lastWord.push_back(-1);
    m_sameEnd.assign(size_t(words.size()), -1);
    for (qsizetype w = 0; w < words.size(); ++w) {
        m_lengths.push_back(words[w].size());
        if (words[w].isEmpty())
            continue;
        int state = 0;
        for (QChar c : words[w]) {
            const size_t at = size_t(state) * m_width + size_t(symbol(c.unicode()));
            if (next[at] < 0) {
                next[at] = int(m_firstWord.size());
                next.insert(next.end(), m_width, -1);
                m_firstWord.push_back(-1);
                lastWord.push_back(-1);
            }
            state = next[at];
        }
        // Words that end in one state are reported in the order given.
        if (lastWord[size_t(state)] < 0)
            m_firstWord[size_t(state)] = int(w);
        else
            m_sameEnd[size_t(lastWord[size_t(state)])] = int(w);
        lastWord[size_t(state)] = int(w);
    }

    // Breadth first: a state's failure link is the longest proper suffix
    // that is also in the trie; its missing edges are those of that suffix.
    const size_t states = m_firstWord.size();
    m_fail.assign(states, 0);
    m_report.assign(states, -1); // the root ends no word: empty words are never added
    std::queue<int> pending;
    for (size_t s = 0; s < m_width; ++s) {
        int &edge = next[s];
        if (edge < 0)
            edge = 0;
        else
            pending.push(edge);
    }
    while (!pending.empty()) {
        const int state = pending.front();
        pending.pop();
        const size_t fail = size_t(m_fail[size_t(state)]);
        m_report[size_t(state)] = m_firstWord[size_t(state)] >= 0 ? state : m_report[fail];
        for (size_t s = 0; s < m_width; ++s) {
            int &edge = next[size_t(state) * m_width + s];
            if (edge < 0) {
                edge = next[fail * m_width + s];
            } else {
                m_fail[size_t(edge)] = next[fail * m_width + s];
                pending.push(edge);
            }
        }
    }
    m_rows.resize(next.size());
    for (size_t at = 0; at < next.size(); ++at) {
        const size_t to = size_t(next[at]);
        m_rows[at] = quint32(to * m_width) | (m_report[to] >= 0 ? kReports : 0);
    }
}

} // namespace qiv
