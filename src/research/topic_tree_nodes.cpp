#include "research/topic_tree_nodes.h"

#include <QHash>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace qiv::research {

TopicTreeNodes topicTreeNodes(const QTreeWidget &tree)
{
    TopicTreeNodes result;
    // A parent always comes before its children, so its index is known when a child needs it; a map keeps a tree
    // of tens of thousands of topics linear.
    QHash<const QTreeWidgetItem *, int> indexOf;
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget *>(&tree)); *it; ++it) {
        QTreeWidgetItem *item = *it;
        const int index = int(result.items.size());
        indexOf.insert(item, index);
        result.items.append(item);
        result.nodes.append({ item->text(0), indexOf.value(item->parent(), -1), item->checkState(0) == Qt::Checked });
    }
    return result;
}

} // namespace qiv::research
