// The keys of tree nodes: the text each node of the main window's trees is found by.
#pragma once

#include <QString>

class QTreeWidget;
class QTreeWidgetItem;

namespace qiv::treekeys {

// The node's key ("" for a node without one).
QString key(const QTreeWidgetItem *node);
void setKey(QTreeWidgetItem *node, const QString &key);

// The node of the tree holding that key, or null (an empty key finds none).
QTreeWidgetItem *find(const QTreeWidget *tree, const QString &key);

} // namespace qiv::treekeys
