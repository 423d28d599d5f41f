// Measures of how alike two words are, for word families and look-alike keywords.
#pragma once

#include <QString>
#include <QStringList>

namespace qiv::mainMdl {

// True when other (lower-cased) is word (lower-cased) with its last letter
// changed as in happy/happies, economy/economist, harmony/harmonization,
// finance/financial, make/making, reduce/reduction or relate/relation. One-way.
bool IsSuffixVariant(const QString &word, const QString &other);
// The same for two words already in lower case.
bool IsLowerSuffixVariant(QStringView word, QStringView other);

// 0 unless the first two characters agree exactly; otherwise the share of
// a's positions whose character b has at the same position, without regard
// to case. house/horse 0.8, house/Horse 0, an empty a 0.
double WordSimilarity(const QString &a, const QString &b);

// Up to five look-alike keywords from the list, each followed by a blank: in
// each of five rounds the item with the highest WordSimilarity to word (not
// 0; the later item wins a tie) among those whose text does not occur
// anywhere in the result so far. "" when no item scores.
QString FindSimilarWords(const QString &word, const QStringList &keywords);

} // namespace qiv::mainMdl
