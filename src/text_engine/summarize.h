// The summariser: a share of a text's sentences, sampled or gathered around a keyword.
#pragma once

#include <QString>

namespace qiv {
struct AppState;
class RandomSource;
}

namespace qiv::Summarize {

// The summary of text at level per cent (clamped to 0-100; 100 keeps all).
// With keyword "" the text is sampled in random steps; otherwise the
// sentences that hold the keyword (one word, or several separated by
// blanks), their neighbours and the sentences that hold an alert word of
// state.AlertWords are gathered. alertWordText is accepted and not read: the
// alert words always come from the state. With blankLines every ". " of the
// result is followed by two line breaks (CR LF CR LF). The generator is
// reseeded from the clock at every call.
QString SummarizeText(const QString &text, int level, const QString &keyword, const QString &alertWordText,
                      bool blankLines, const AppState &state, RandomSource &random);

} // namespace qiv::Summarize
