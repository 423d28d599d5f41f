// Byte layout of a SourceRecord (.RCS); described in docs/formats/source_file.md.
#pragma once

#include <QtGlobal>

namespace qiv::source_format {

inline constexpr qsizetype kSourceId = 0; // double
inline constexpr qsizetype kName = 8; // text
inline constexpr qsizetype kNameWidth = 60;
inline constexpr qsizetype kClassification = 68; // text
inline constexpr qsizetype kClassificationWidth = 15;
inline constexpr qsizetype kReserved1 = 83; // 16-bit integer
inline constexpr qsizetype kReserved2 = 85; // text
inline constexpr qsizetype kReserved2Width = 7;
inline constexpr qsizetype kLength = 92;

// Ids outside 1..kMaxId name no source.
inline constexpr qint64 kMaxId = 32000;

static_assert(kName + kNameWidth == kClassification);
static_assert(kClassification + kClassificationWidth == kReserved1);
static_assert(kReserved2 + kReserved2Width == kLength);

} // namespace qiv::source_format
