// SummarizeText: preparation, the choice between whole text, sample and keyword rules, blank lines.
#include "text_engine/summarize.h"

#include "database/app_state.h"
#include "platform/random_source.h"
#include "platform/vb.h"
#include "text_engine/string_helpers.h"
#include "text_engine/summary_pieces.h"
#include "text_engine/summary_rules.h"

#include <algorithm>

namespace qiv::Summarize {

QString SummarizeText(const QString &text, int level, const QString &keyword, const QString &alertWordText,
                      bool blankLines, const AppState &state, RandomSource &random)
{
    // alertWordText is only handed on to the inner call below.
    Q_UNUSED(alertWordText)
    // Callers pass a scroll bar's 0-100, but nothing below holds for other values.
    level = std::clamp(level, 0, 100);
    // Reseeded on every call, so two calls with the same text can pick different samples.
    random.seedFromClock();
    const QString alertText = vb::Trim(state.AlertWords);
    const Pieces pieces(ProtectFullStops(text));

    QString result;
    // The whole prepared text is returned at level 100 or when pieces.last() is below 5.
    if (level == 100 || pieces.last() < 5) {
        result = pieces.text();
    } else if (keyword.isEmpty()) {
        result = SampledSummary(pieces, level, random);
    } else {
        // The keyword is counted in the raw text, not in the prepared one.
        const qint64 count = mdlStrings::CountOccurrences(text, keyword);
        KeywordSummary summary = GatherAroundKeyword(pieces, level, keyword, count, alertText);
        if (!summary.body.isEmpty())
            result = summary.head + summary.body;
        else
            result = SummarizeText(text, level, QString(), alertWordText, true, state, random);
    }
    if (blankLines)
        result.replace(QStringLiteral(". "), QStringLiteral(". \r\n\r\n"));
    return result;
}

} // namespace qiv::Summarize
