// The keyed scratch tree and its node order.
#include "database/scratch_tree.h"

namespace qiv {

bool ScratchTree::add(const QString &key, const QString &text, const QString &parentKey)
{
    // A taken key leaves the tree unchanged, as does a parent key that names no node.
    if (m_byKey.contains(key))
        return false;
    int depth = 1;
    qsizetype parent = -1;
    if (!parentKey.isEmpty()) {
        const auto it = m_byKey.constFind(parentKey);
        if (it == m_byKey.constEnd())
            return false;
        parent = *it;
        // One level below the parent: a child of a top node gets depth 2.
        depth = m_nodes[parent].node.depth + 1;
    }
    // Entries are removed only by clear(), so the indexes held in m_byKey, m_roots and children
    // stay valid.
    const qsizetype index = m_nodes.size();
    m_nodes.append(Entry { Node { key, text, depth }, {} });
    m_byKey.insert(key, index);
    (parent < 0 ? m_roots : m_nodes[parent].children).append(index);
    return true;
}

void ScratchTree::clear()
{
    m_nodes.clear();
    m_roots.clear();
    m_byKey.clear();
}

QList<ScratchTree::Node> ScratchTree::nodes() const
{
    QList<Node> out;
    out.reserve(m_nodes.size());
    // An explicit stack: a deep tree must not use up the call stack.
    QList<qsizetype> stack;
    // Roots and children are pushed in reverse, so the first is popped first: with roots A and B,
    // and C under A, the output is A, C, B.
    for (auto it = m_roots.crbegin(); it != m_roots.crend(); ++it)
        stack.append(*it);
    while (!stack.isEmpty()) {
        const qsizetype index = stack.takeLast();
        out.append(m_nodes[index].node);
        const QList<qsizetype> &children = m_nodes[index].children;
        for (auto it = children.crbegin(); it != children.crend(); ++it)
            stack.append(*it);
    }
    return out;
}

} // namespace qiv
