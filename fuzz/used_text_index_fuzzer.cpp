// The research's taken-text index against the plain search, on sentences cut from the input: they must agree.
#include "platform/codec.h"
#include "research/used_text_index.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace qiv;
    const QString text = codec::decodeAnsi(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)));
    UsedTextIndex used;
    QString plain;
    // Each "|" ends a sentence; a sentence the index says is new is taken.
    for (const QString &piece : text.split(u'|')) {
        const QString squeezed = UsedTextIndex::squeeze(piece);
        const bool expected = squeezed.isEmpty() || plain.contains(squeezed);
        if (used.contains(piece) != expected)
            std::abort();
        if (!expected) {
            used.append(piece + QStringLiteral(". "));
            plain += UsedTextIndex::squeeze(piece + QStringLiteral(". "));
        }
    }
    if (used.squeezed() != plain)
        std::abort();
    return 0;
}
