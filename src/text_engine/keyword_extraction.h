// Keyword lists of texts and file names: the most frequent words with their counts.
#pragma once

#include <QString>

namespace qiv {
namespace mdlStrings {

// The 20 most frequent words of a text as "|word;count|...", strongest
// first, ties in the order the words first occur. Words are the blank-separated
// pieces of the text after its punctuation is dropped; the piece after the
// last blank is not taken. Words the block list holds (the loaded form of
// BlackListWords) are skipped, and a plural whose singular occurs is folded
// into it. An empty text gives "|".
QString ExtractKeywords(const QString &text, const QString &blackListWords);

// The twin for a whole database's joined keyword lists: at most maxKeywords
// (rounded) entries, and each count is the number of occurrences after the
// first, so a word must occur twice to be listed.
QString ExtractKeywords2(const QString &text, double maxKeywords, const QString &blackListWords);

// The folder and file names of a path ("/" separated; the first piece is
// dropped) as "|piece;1|...", the extension left out. Empty pieces stay as
// ";1|" entries, which the list readers skip.
QString KeywordsFromFileName(const QString &path, const QString &blackListWords);

} // namespace mdlStrings

namespace mainMdl {

// The keywords of an HTML text for display: "word;count|" for each keyword
// that starts with a Latin letter, with no leading "|"; "" when none does.
QString GetTextKeywords(const QString &text, const QString &blackListWords);

} // namespace mainMdl
} // namespace qiv
