// Byte layout of a PathRecord (.pth); described in docs/formats/path_file.md.
#pragma once

#include <QtGlobal>

namespace qiv::path_format {

inline constexpr qsizetype kDocumentNumber = 0; // double
inline constexpr qsizetype kPath = 8; // text
inline constexpr qsizetype kPathWidth = 256;
inline constexpr qsizetype kLength = 264;

static_assert(kPath + kPathWidth == kLength);

} // namespace qiv::path_format
