// CRC-32C: by the processor's own instruction where it has one, else eight bytes at a time by tables.
// Records are small, but an install sums every new member whole, which is megabytes.
#include "platform/crc32c.h"

#include <array>
#include <bit>
#include <cstring>

#if defined(__x86_64__) && defined(__GNUC__)
#include <nmmintrin.h>
#define QIV_CRC32C_SSE42 1
#endif

namespace qiv::crc32c {
namespace {

// The reflected form of the Castagnoli polynomial: bits are taken least significant first, so
// every step below shifts right and folds the polynomial in when the bit leaving at the bottom is
// 1.
constexpr std::uint32_t kPolynomial = 0x82F63B78; // reflected Castagnoli

using Tables = std::array<std::array<std::uint32_t, 256>, 8>;

// Table 0 advances the checksum over one byte; table t gives the effect of a byte followed by t
// zero bytes. The eight tables together fold eight bytes in one step, and the whole set is built
// at compile time.
constexpr Tables makeTables()
{
    Tables tables {};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int bit = 0; bit < 8; ++bit)
            c = (c & 1) ? (c >> 1) ^ kPolynomial : c >> 1;
        tables[0][i] = c;
    }
    for (std::uint32_t i = 0; i < 256; ++i)
        for (std::size_t t = 1; t < 8; ++t)
            tables[t][i] = (tables[t - 1][i] >> 8) ^ tables[0][tables[t - 1][i] & 0xFF];
    return tables;
}

constexpr Tables kTables = makeTables();

std::uint32_t bySoftware(std::uint32_t c, const unsigned char *p, std::size_t n)
{
    for (; n >= 8; p += 8, n -= 8) {
        std::uint32_t low = 0;
        std::uint32_t high = 0;
        std::memcpy(&low, p, 4);
        std::memcpy(&high, p + 4, 4);
        // On a big-endian machine the swap makes low & 0xFF hold p[0], as on little-endian, so
        // each table lookup below meets the byte it expects.
        if constexpr (std::endian::native == std::endian::big) {
            low = __builtin_bswap32(low);
            high = __builtin_bswap32(high);
        }
        // Only the first four bytes meet the running checksum, because it is 32 bits wide. The
        // oldest byte (low & 0xFF) still has seven bytes to pass, so it takes table 7; the newest
        // (high >> 24) takes table 0.
        low ^= c;
        c = kTables[7][low & 0xFF] ^ kTables[6][(low >> 8) & 0xFF] ^ kTables[5][(low >> 16) & 0xFF]
            ^ kTables[4][low >> 24] ^ kTables[3][high & 0xFF] ^ kTables[2][(high >> 8) & 0xFF]
            ^ kTables[1][(high >> 16) & 0xFF] ^ kTables[0][high >> 24];
    }
    // A tail of fewer than eight bytes goes one byte at a time through table 0.
    for (; n > 0; ++p, --n)
        c = kTables[0][(c ^ *p) & 0xFF] ^ (c >> 8);
    return c;
}

#ifdef QIV_CRC32C_SSE42
__attribute__((target("sse4.2"))) std::uint32_t byInstruction(std::uint32_t c, const unsigned char *p, std::size_t n)
{
    std::uint64_t wide = c;
    for (; n >= 8; p += 8, n -= 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, p, 8);
        wide = _mm_crc32_u64(wide, word);
    }
    // The 64-bit instruction keeps the upper half zero, so cutting back to 32 bits loses nothing.
    c = std::uint32_t(wide);
    for (; n > 0; ++p, --n)
        c = _mm_crc32_u8(c, *p);
    return c;
}

// The processor is asked once, when the program starts, and not on every call.
const bool kHasInstruction = __builtin_cpu_supports("sse4.2");
#endif

} // namespace

std::uint32_t extend(std::uint32_t crc, QByteArrayView bytes)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const auto n = std::size_t(bytes.size());
#ifdef QIV_CRC32C_SSE42
    // The checksum is inverted before and after, so that a result can be continued:
    // extend(extend(0, a), b) equals of(a followed by b), and extend(0, empty) gives 0.
    if (kHasInstruction)
        return ~byInstruction(~crc, p, n);
#endif
    return ~bySoftware(~crc, p, n);
}

} // namespace qiv::crc32c
