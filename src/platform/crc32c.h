// CRC-32C (Castagnoli): tells a record written whole from one a cut or a power loss left half written.
#pragma once

#include <QByteArrayView>

#include <cstdint>

namespace qiv::crc32c {

// The checksum of bytes, continued from crc (0 to start).
std::uint32_t extend(std::uint32_t crc, QByteArrayView bytes);

inline std::uint32_t of(QByteArrayView bytes)
{
    return extend(0, bytes);
}

} // namespace qiv::crc32c
