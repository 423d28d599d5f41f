// Byte layout of a DictionaryRecord (*.dic); described in docs/formats/dictionary.md.
#pragma once

#include <QtGlobal>

namespace qiv::dictionary_format {

inline constexpr qsizetype kEntryNumber = 0; // double, never read
inline constexpr qsizetype kWord = 8; // text
inline constexpr qsizetype kWordWidth = 35;
inline constexpr qsizetype kTranslation = 43; // text
inline constexpr qsizetype kTranslationWidth = 1000;
inline constexpr qsizetype kLength = 1043;

static_assert(kWord + kWordWidth == kTranslation);
static_assert(kTranslation + kTranslationWidth == kLength);

} // namespace qiv::dictionary_format
