// The main window's category tree, filled from the loaded database's category tree file.
#include "shell/main_window.h"

#include "database/app_state.h"
#include "shell/category_tree_nodes.h"
#include "shell/main_images.h"
#include "shell/tree_node_keys.h"

#include <QHash>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace qiv {

void frmMain::LoadCategoryTree(const QStringList &lines)
{
    const QList<category_tree::TreeNode> nodes = category_tree::nodesFromLines(lines, appState().BlackListWords);

    // Nodes already in the tree keep their keys: a new node never takes one.
    QHash<QString, QTreeWidgetItem *> byKey;
    for (QTreeWidgetItemIterator it(TreeView2); *it; ++it)
        if (const QString key = treekeys::key(*it); !key.isEmpty())
            byKey.insert(key, *it);

    const QIcon icon = mainimages::ImageList1(1);
    for (const category_tree::TreeNode &node : nodes) {
        if (!node.key.isEmpty() && byKey.contains(node.key))
            continue;
        QTreeWidgetItem *parent = nullptr;
        if (node.hasParent && !(parent = byKey.value(node.parentKey)))
            continue;
        auto *item = new QTreeWidgetItem(QStringList { node.text });
        item->setIcon(0, icon);
        treekeys::setKey(item, node.key);
        if (parent)
            parent->addChild(item);
        else
            TreeView2->addTopLevelItem(item);
        if (!node.key.isEmpty())
            byKey.insert(node.key, item);
    }
}

} // namespace qiv
