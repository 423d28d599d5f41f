// Random category tree files through the tree's reading: no crash, and every node hangs under a node already there.
#include "platform/codec.h"
#include "platform/text_file.h"
#include "shell/category_tree_nodes.h"

#include <QSet>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace qiv;
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    // The first line is the block list, the rest the tree file.
    const QStringList lines = textfile::splitLines(codec::decodeAnsi(bytes));
    const QString blockList = lines.isEmpty() ? QString() : u' ' + lines.first();
    const QList<category_tree::TreeNode> nodes = category_tree::nodesFromLines(lines.mid(1), blockList);
    QSet<QString> keys;
    for (const category_tree::TreeNode &node : nodes) {
        if (node.hasParent && !keys.contains(node.parentKey))
            std::abort();
        if (!node.key.isEmpty() && keys.contains(node.key))
            std::abort();
        if (!node.key.isEmpty())
            keys.insert(node.key);
    }
    return 0;
}
