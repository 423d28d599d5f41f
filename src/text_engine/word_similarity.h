// Measures of how alike two words are, for word families and look-alike keywords.
#pragma once

#include <QString>

namespace qiv::mainMdl {

// True when other (lower-cased) is word (lower-cased) with its last letter
// changed as in happy/happies, economy/economist, harmony/harmonization,
// finance/financial, make/making, reduce/reduction or relate/relation. One-way.
bool IsSuffixVariant(const QString &word, const QString &other);

// 0 unless the first two characters agree exactly; otherwise the share of
// a's positions whose character b has at the same position, without regard
// to case. house/horse 0.8, house/Horse 0, an empty a 0.
double WordSimilarity(const QString &a, const QString &b);

} // namespace qiv::mainMdl
