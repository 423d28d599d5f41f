// The topic tree's nodes as the research builder takes them.
#pragma once

#include "research/research_builder.h"

#include <QList>

class QTreeWidget;
class QTreeWidgetItem;

namespace qiv::research {

struct TopicTreeNodes {
    // The tree's items in index order (depth first, the root first).
    QList<QTreeWidgetItem *> items;
    // Parallel to items: each node's text, its parent's index (-1 for a top item) and its tick.
    QList<ResearchTopicNode> nodes;
};

TopicTreeNodes topicTreeNodes(const QTreeWidget &tree);

} // namespace qiv::research
