// ScratchTree: the keyed tree the topic and category steps build before writing it out as text.
#pragma once

#include <QHash>
#include <QList>
#include <QString>

namespace qiv {

// Nodes keep the order they were added in under their parent; nodes() lists
// them in node order (each node followed by its sub-tree). Keys are unique:
// a node whose key is taken, or whose parent key names no node, is not added.
class ScratchTree {
public:
    struct Node {
        QString key;
        QString text;
        int depth = 1; // 1 for a top node; the number of levels of its full path
    };

    // parentKey empty: a top node.
    bool add(const QString &key, const QString &text, const QString &parentKey = {});
    void clear();
    bool isEmpty() const { return m_nodes.isEmpty(); }
    qsizetype size() const { return m_nodes.size(); }

    QList<Node> nodes() const;

private:
    struct Entry {
        Node node;
        QList<qsizetype> children;
    };
    QList<Entry> m_nodes;
    QList<qsizetype> m_roots;
    QHash<QString, qsizetype> m_byKey;
};

} // namespace qiv
