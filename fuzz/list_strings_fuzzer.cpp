// Random list strings through every list operation: none may crash or hang.
#include "platform/codec.h"
#include "text_engine/list_strings.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace qiv;
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    // The input splits at its middle, with the odd byte going to b: 7 bytes give a 3-byte a and a
    // 4-byte b.
    const qsizetype half = bytes.size() / 2;
    const QString a = codec::decodeAnsi(bytes.first(half));
    const QString b = codec::decodeAnsi(bytes.sliced(half));
    mdlStrings::GetListKeys(a);
    mdlStrings::GetListValues(a);
    mdlStrings::GetListValue(a, b);
    mdlStrings::ListFieldLookup(b, a);
    // b's length modulo 11 gives a position from 0 to 10, so both small positions and ones past a
    // short list occur.
    mdlStrings::FindInSortedList(a, b.size() % 11);
    mdlStrings::CleanListItems(a);
    mdlStrings::CommonListItems(a, b);
    (void)mdlStrings::ListToRecords(a, b);
    mainMdl::UniqueListItems(a);
    return 0;
}
