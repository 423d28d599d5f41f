// Random documents through the document markup-to-text routine and script stripping.
#include "platform/codec.h"
#include "text_engine/string_helpers.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace qiv;
    const QString html = codec::decodeDocument(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)));
    const QString text = mdlStrings::HtmlToText(html);
    // Runs come only from between tags, so the text is never longer than the page.
    if (text.size() > html.size())
        __builtin_trap();
    mdlStrings::HtmlToText(mdlStrings::StripScripts(html));
    return 0;
}
