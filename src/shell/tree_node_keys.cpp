// Node keys kept on the tree items themselves.
#include "shell/tree_node_keys.h"

#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace qiv::treekeys {

namespace {
// Beside the display role, so a node's text can change without losing its key.
constexpr int kKeyRole = Qt::UserRole + 1;
} // namespace

QString key(const QTreeWidgetItem *node)
{
    return node ? node->data(0, kKeyRole).toString() : QString();
}

void setKey(QTreeWidgetItem *node, const QString &key)
{
    node->setData(0, kKeyRole, key);
}

QTreeWidgetItem *find(const QTreeWidget *tree, const QString &key)
{
    if (key.isEmpty())
        return nullptr;
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget *>(tree)); *it; ++it)
        if (treekeys::key(*it) == key)
            return *it;
    return nullptr;
}

} // namespace qiv::treekeys
