// Random topics, keyword lists and queries through the search's text work: no crash, and the tree and buttons stay
// sound.
#include "platform/codec.h"
#include "search/article_topics.h"
#include "search/keyword_fill.h"
#include "search/related_words.h"
#include "search/search_query.h"
#include "search/suggestions.h"

#include <QSet>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace qiv;
    using namespace qiv::search;
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype half = bytes.size() / 2;
    const QString a = codec::decodeAnsi(bytes.first(half));
    const QString b = codec::decodeAnsi(bytes.sliced(half));

    // Every sub-topic hangs under a root added before it; keys are unique.
    QSet<QString> roots;
    QSet<QString> keys;
    for (const TopicNode &node : ArticleTopicNodes(a, b)) {
        if (node.parentKey.isEmpty())
            roots.insert(node.key);
        else if (!roots.contains(node.parentKey))
            std::abort();
        if (keys.contains(node.key) && node.parentKey.isEmpty() == false)
            std::abort();
        keys.insert(node.key);
    }

    // Screening only takes buttons away.
    SeeAlsoRow row;
    FillSeeAlso(row, a);
    const SeeAlsoRow filled = row;
    ScreenSeeAlso(row, b);
    for (int i = 0; i < SeeAlsoRow::kCount; ++i)
        if (row.enabled[i] && !filled.enabled[i])
            std::abort();

    const QString keyword = CleanSearchKeyword(a);
    if (keyword.contains(u"  ") || CleanDeepKeyword(a).startsWith(u' '))
        std::abort();
    if (ConceptWords(keyword).size() != 2)
        std::abort();
    (void)ChooseBranch(keyword, !b.isEmpty());
    (void)TickedBeforehand(a, b);
    if (SuggestionCaptions(a).size() != 5)
        std::abort();
    (void)PanelListOf(PanelKeyword(a));
    return 0;
}
