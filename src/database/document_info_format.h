// Byte layout of a DocumentInfoRecord (.DNF); described in docs/formats/document_info_file.md.
#pragma once

#include <QtGlobal>

namespace qiv::document_info_format {

// Offsets are in bytes from the start of the record. Each double takes 8 bytes, and so does the
// date, since Classification starts 8 bytes after it at 24.
inline constexpr qsizetype kDocumentNumber = 0; // double
inline constexpr qsizetype kSourceId = 8; // double
inline constexpr qsizetype kDocumentDate = 16; // date
inline constexpr qsizetype kClassification = 24; // text
inline constexpr qsizetype kClassificationWidth = 15;
inline constexpr qsizetype kCategoryId = 39; // double
// The 16-bit integer takes 2 bytes, which puts Reserved2 at 49.
inline constexpr qsizetype kReserved1 = 47; // 16-bit integer
inline constexpr qsizetype kReserved2 = 49; // text
inline constexpr qsizetype kReserved2Width = 7;
inline constexpr qsizetype kKeywords = 56; // text
inline constexpr qsizetype kKeywordsWidth = 300;
inline constexpr qsizetype kKeywordCounts = 356; // text
inline constexpr qsizetype kKeywordCountsWidth = 300;
inline constexpr qsizetype kDates = 656; // text
inline constexpr qsizetype kDatesWidth = 130;
inline constexpr qsizetype kTopics = 786; // text
inline constexpr qsizetype kTopicsWidth = 500;
// The total length is the end of Topics: 786 + 500 = 1286.
inline constexpr qsizetype kLength = 1286;

// Each assert ties a field's width to the next field's offset, so changing a width without moving
// the later offsets fails to compile.
static_assert(kClassification + kClassificationWidth == kCategoryId);
static_assert(kCategoryId + 8 == kReserved1);
static_assert(kReserved2 + kReserved2Width == kKeywords);
static_assert(kKeywords + kKeywordsWidth == kKeywordCounts);
static_assert(kKeywordCounts + kKeywordCountsWidth == kDates);
static_assert(kDates + kDatesWidth == kTopics);
static_assert(kTopics + kTopicsWidth == kLength);

} // namespace qiv::document_info_format
