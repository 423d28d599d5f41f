// Byte layout of a CategoryRecord (.DTG); described in docs/formats/category_file.md.
#pragma once

#include <QtGlobal>

namespace qiv::category_format {

inline constexpr qsizetype kCategoryId = 0; // double
inline constexpr qsizetype kName = 8; // text
inline constexpr qsizetype kNameWidth = 60;
inline constexpr qsizetype kLength = 68;

// Ids outside 1..kMaxId name no category.
inline constexpr qint64 kMaxId = 32000;

static_assert(kName + kNameWidth == kLength);

} // namespace qiv::category_format
