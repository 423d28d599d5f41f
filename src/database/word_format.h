// Byte layout of a WordRecord (.wrd); described in docs/formats/word_file.md.
#pragma once

#include <QtGlobal>

namespace qiv::word_format {

inline constexpr qsizetype kWordNumber = 0; // double
inline constexpr qsizetype kWord = 8; // text
inline constexpr qsizetype kWordWidth = 20;
inline constexpr qsizetype kFirstPosting = 28; // double
inline constexpr qsizetype kLength = 36;

static_assert(kWord + kWordWidth == kFirstPosting);
static_assert(kFirstPosting + 8 == kLength);

} // namespace qiv::word_format
