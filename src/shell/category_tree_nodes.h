// The nodes of a database's category tree as the main window shows them, worked out from the tree file's lines.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace qiv::category_tree {

// One node of the category tree, in the order nodes are added: a top node
// has no parent; a child is the last child of its parent so far.
struct TreeNode {
    QString key; // unique within the tree; empty for a node nobody can refer to
    QString text;
    bool hasParent = false;
    QString parentKey;

    bool operator==(const TreeNode &) const = default;
};

// The nodes the lines give (see docs/formats/category_tree_file.md): one-mark
// lines are top categories, deeper lines subcategories (one level at a time),
// plain lines keywords of the category above them. A line whose bare name
// (every "<" and ">" removed) is block-listed changes nothing; a node whose
// key is in use, or whose parent is missing, is left out while the counters
// go on. Lines outside the format never stop the reading.
QList<TreeNode> nodesFromLines(const QStringList &lines, const QString &blackListWords);

} // namespace qiv::category_tree
