// Many patterns against one text: a keyword trie with fall-back links, walked once along the text.
#include "text_engine/pattern_presence.h"

#include <QHash>

#include <vector>

namespace qiv {
namespace {

struct Node {
    int fallBack = 0; // the longest proper suffix of this node's text that is a trie node
    int nextEnd = -1; // the nearest node on the fall-back path where a pattern ends
    int pattern = -1; // the distinct pattern that ends here
    bool seen = false;
};

class Automaton {
public:
    int child(int node, char16_t c) const { return m_edges.value(key(node, c), -1); }

    int add(QStringView pattern, int id)
    {
        int node = 0;
        for (QChar ch : pattern) {
            int next = child(node, ch.unicode());
            if (next < 0) {
                next = int(m_nodes.size());
                m_nodes.push_back({});
                m_edges.insert(key(node, ch.unicode()), next);
                m_children[node].append({ ch.unicode(), next });
                m_children.push_back({});
            }
            node = next;
        }
        if (m_nodes[node].pattern < 0)
            m_nodes[node].pattern = id;
        return m_nodes[node].pattern;
    }

    // Breadth first, so that every node's fall-back is settled before its children's.
    void link()
    {
        std::vector<int> queue { 0 };
        for (size_t head = 0; head < queue.size(); ++head) {
            const int node = queue[head];
            for (const auto &[c, next] : std::as_const(m_children[node])) {
                int back = m_nodes[node].fallBack;
                int target = -1;
                while (node != 0) {
                    target = child(back, c);
                    if (target >= 0 || back == 0)
                        break;
                    back = m_nodes[back].fallBack;
                }
                m_nodes[next].fallBack = node == 0 || target < 0 ? 0 : target;
                const Node &f = m_nodes[m_nodes[next].fallBack];
                m_nodes[next].nextEnd = f.pattern >= 0 ? m_nodes[next].fallBack : f.nextEnd;
                queue.push_back(next);
            }
        }
    }

    // Marks the patterns found; each node's chain of pattern ends is walked
    // only on its first visit, since it is the same every time.
    void scan(QStringView text, QList<bool> &found)
    {
        int node = 0;
        for (QChar ch : text) {
            const char16_t c = ch.unicode();
            int next = child(node, c);
            while (next < 0 && node != 0) {
                node = m_nodes[node].fallBack;
                next = child(node, c);
            }
            node = next < 0 ? 0 : next;
            for (int end = m_nodes[node].pattern >= 0 ? node : m_nodes[node].nextEnd; end > 0 && !m_nodes[end].seen;
                 end = m_nodes[end].nextEnd) {
                m_nodes[end].seen = true;
                found[m_nodes[end].pattern] = true;
            }
        }
    }

private:
    static quint64 key(int node, char16_t c) { return (quint64(quint32(node)) << 16) | c; }

    std::vector<Node> m_nodes { Node {} };
    std::vector<QList<QPair<char16_t, int>>> m_children { {} };
    QHash<quint64, int> m_edges;
};

} // namespace

QList<bool> PatternsPresent(const QStringList &patterns, QStringView text)
{
    Automaton automaton;
    QList<int> ids(patterns.size(), -1);
    int distinct = 0;
    for (qsizetype i = 0; i < patterns.size(); ++i)
        if (!patterns[i].isEmpty()) {
            const int id = automaton.add(patterns[i], distinct);
            ids[i] = id;
            if (id == distinct)
                ++distinct;
        }
    automaton.link();
    QList<bool> foundIds(distinct, false);
    automaton.scan(text, foundIds);
    QList<bool> found(patterns.size(), true);
    for (qsizetype i = 0; i < patterns.size(); ++i)
        if (ids[i] >= 0)
            found[i] = foundIds[ids[i]];
    return found;
}

} // namespace qiv
