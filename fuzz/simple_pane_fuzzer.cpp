// Random topic fields and keyword lists through the simple search window's pane: no crash, no hang, keys unique and
// every node under one already there.
#include "platform/codec.h"
#include "simple_mode/structure_tree.h"
#include "simple_mode/topic_labels.h"

#include <QSet>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace qiv;
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype split = bytes.size() / 3;
    const QString topics = codec::decodeAnsi(bytes.sliced(split));
    const QString blockList = codec::decodeAnsi(bytes.first(split));

    QSet<QString> keys;
    for (const simple::StructureNode &node : simple::StructureNodes(topics, blockList)) {
        if (node.key.isEmpty() || keys.contains(node.key) || (!node.parentKey.isEmpty() && !keys.contains(node.parentKey)))
            std::abort();
        keys.insert(node.key);
    }

    simple::TopicLabels labels = simple::PlaceTopics(topics);
    simple::RemoveBlockedTopics(labels, blockList);
    for (int k = 1; k < simple::TopicLabels::kCount; ++k)
        if (labels.enabled[k] && !labels.enabled[k - 1])
            std::abort();
    return 0;
}
