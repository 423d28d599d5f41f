// Random bytes through the RTF reader, and random text through the plain-text round trip.
#include "text_engine/rtf_reader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace qiv;
    QByteArray bytes("{\\rtf1 ");
    bytes.append(reinterpret_cast<const char *>(data), qsizetype(size));
    (void)rtf::toPlainText(bytes);
    (void)rtf::toPlainText(bytes.sliced(7));

    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t *>(data), qsizetype(size / 2));
    if (rtf::toPlainText(rtf::fromPlainText(text)) != text)
        std::abort();
    return 0;
}
