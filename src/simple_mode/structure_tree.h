// The structure tree of a result in the simple search window: the nodes its stored topic entries give.
#pragma once

#include <QList>
#include <QString>

namespace qiv::simple {

// One node of the tree; parentKey is empty for a top-level node.
struct StructureNode {
    QString key;
    QString text;
    QString parentKey;
    int picture = 1; // 2 for a level-1 node, 1 for every other
    bool operator==(const StructureNode &) const = default;
};

// The nodes of a document's topic entries (each ended by "|"; what follows
// the last "|" is padding), in the order they are added. An entry's level
// is its number of leading "<"; an entry of level 0 is plain text. An entry
// whose marks-free text is on the block list is skipped.
//  - Level 1 is a root, keyed by its word; a root read before is not added
//    again, but what follows attaches to it.
//  - A deeper entry goes one level below the level the build is at (never
//    more than one level at a time), under the last entry of the level
//    above it, unless it repeats that entry's word.
//  - Plain text attaches to the current root while the build is at level 1
//    or 2, unless it repeats the root's word; deeper it adds nothing.
// An entry without a word, or one whose key is taken already, is left out
// and the build goes on.
QList<StructureNode> StructureNodes(const QString &topics, const QString &blackListWords);

} // namespace qiv::simple
