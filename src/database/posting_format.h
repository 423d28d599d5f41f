// Byte layout of a PostingRecord (.dta); described in docs/formats/posting_file.md.
#pragma once

#include <QtGlobal>

namespace qiv::posting_format {

inline constexpr qsizetype kWordNumber = 0; // double
inline constexpr qsizetype kCount = 8; // double
inline constexpr qsizetype kDocumentNumber = 16; // double
inline constexpr qsizetype kNextPosting = 24; // double
inline constexpr qsizetype kIsLast = 32; // 16-bit flag, -1 on a chain's last posting
inline constexpr qsizetype kLength = 34;

inline constexpr qint16 kLastFlag = -1;

static_assert(kIsLast + 2 == kLength);

} // namespace qiv::posting_format
