// The citation extractor: the sentences that hold a keyword, with those that follow, as numbered blocks.
#pragma once

#include <QString>

namespace qiv::Summarize {

// One block per sentence (split at ". ") that holds the keyword, case
// ignored: "START OF CITATION, LINE NUMBER: " and the line, LF LF, a double
// quote, the cleaned sentence (and ". " for a one-word keyword), the next
// followingSentences sentences cleaned and joined without separator, a
// double quote, LF LF, "END OF CITATION", LF LF LF. "" when nothing matches.
// The line is that of the first place of the sentence's first 15 characters
// in text, numbered by the line feeds of lines: the same text place for place
// with its line endings kept as LF (a file read with its lines joined by
// blanks), or, when lines is empty, text itself.
QString ExtractCitations(
    const QString &text, int followingSentences, const QString &keyword, const QString &lines = QString());

// The number (from 1) of the first line of text (split at LF) that holds the
// passage, case-sensitive; 0 when none does.
int LineNumberAt(const QString &text, const QString &passage);

} // namespace qiv::Summarize
