// The summariser's two ways of choosing pieces, used by SummarizeText.
#pragma once

#include <QString>

namespace qiv {
class RandomSource;
}

namespace qiv::Summarize {

class Pieces;

// Pieces 0 and 1, random steps through the text, and pieces n-2 and n-1.
// Needs at least six pieces.
QString SampledSummary(const Pieces &pieces, int level, RandomSource &random);

// The head and body of a keyword summary; the body is empty when no rule
// took a piece. Needs at least six pieces.
struct KeywordSummary {
    QString head;
    QString body;
};
KeywordSummary GatherAroundKeyword(const Pieces &pieces, int level, const QString &keyword, qint64 keywordCount,
                                   const QString &alertText);

} // namespace qiv::Summarize
