// A byte-at-a-time table: the records it guards are small, so speed is not the point.
#include "platform/crc32c.h"

#include <array>

namespace qiv::crc32c {
namespace {

constexpr std::uint32_t kPolynomial = 0x82F63B78; // reflected Castagnoli

constexpr std::array<std::uint32_t, 256> makeTable()
{
    std::array<std::uint32_t, 256> table {};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int bit = 0; bit < 8; ++bit)
            c = (c & 1) ? (c >> 1) ^ kPolynomial : c >> 1;
        table[i] = c;
    }
    return table;
}

constexpr std::array<std::uint32_t, 256> kTable = makeTable();

} // namespace

std::uint32_t extend(std::uint32_t crc, QByteArrayView bytes)
{
    std::uint32_t c = ~crc;
    for (const char byte : bytes)
        c = kTable[(c ^ std::uint8_t(byte)) & 0xFF] ^ (c >> 8);
    return ~c;
}

} // namespace qiv::crc32c
