// Counting a few words as whole blank-separated pieces of a text, all in one pass.
#pragma once

#include <QStringList>
#include <QStringView>

#include <vector>

namespace qiv::mdlStrings {

// For each word, the number of non-overlapping occurrences of " word " in the
// text, or in the text with its line feeds left out when dropLineFeeds is set.
// Two equal pieces in a row share the blank between them, so only the first
// of such a pair is an occurrence. The words hold no blank and no line feed.
std::vector<qint64> CountBlankedWords(QStringView text, bool dropLineFeeds, const QStringList &words);

} // namespace qiv::mdlStrings
