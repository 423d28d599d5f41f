// Finding given characters four at a time in UTF-16 text, for the scans that only stop at a few kinds of character.
#pragma once

#include <QtGlobal>
#include <QtEndian>

#include <cstring>

namespace qiv::lanes {

static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "the lanes of a loaded word are taken lowest first");

constexpr quint64 spread(char16_t c) { return quint64(c) * 0x0001000100010001ULL; }

// The top bit of each 16-bit lane of x that equals the lane of pattern.
inline quint64 equalLanes(quint64 x, quint64 pattern)
{
    constexpr quint64 low = 0x7FFF7FFF7FFF7FFFULL;
    const quint64 y = x ^ pattern;
    return ~(((y & low) + low) | y) & ~low;
}

// The position of the first of a or b at or after from, or end.
inline qsizetype findEither(const char16_t *p, qsizetype from, qsizetype end, char16_t a, char16_t b)
{
    const quint64 pa = spread(a);
    const quint64 pb = spread(b);
    qsizetype i = from;
    for (; i + 4 <= end; i += 4) {
        quint64 x;
        std::memcpy(&x, p + i, sizeof x);
        const quint64 hits = equalLanes(x, pa) | equalLanes(x, pb);
        if (hits)
            return i + qCountTrailingZeroBits(hits) / 16;
    }
    for (; i < end; ++i)
        if (p[i] == a || p[i] == b)
            return i;
    return end;
}

} // namespace qiv::lanes
