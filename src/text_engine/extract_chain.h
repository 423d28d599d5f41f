// The rewrites ExtractKeywords makes of a text before it counts the text's words, for every counter of them.
#pragma once

#include "text_engine/rewrite_chain.h"

#include <QStringView>

namespace qiv::extract_chain {

// Feeds text through the replacements of ExtractKeywords, in their order, into
// sink (a rewrite stage, such as TallySink): line feeds are dropped first,
// with the full stops, commas, semicolons and ampersands.
template <class Sink> void run(QStringView text, Sink &sink)
{
    using namespace rewrite;
    Replace<Sink> professor(u"פרופ'", u"פרופסור", sink);
    RemoveChars<decltype(professor)> marks(u"!()", professor);
    Replace<decltype(marks)> possessive(u"'s", u"", marks);
    RemoveChars<decltype(possessive)> colons(u":|", possessive);
    DropAfter<decltype(colons)> quoteAfterBlank(u' ', u'"', colons);
    Replace<decltype(quoteAfterBlank)> quoteBeforeBlank(u"\" ", u" ", quoteAfterBlank);
    RemoveChars<decltype(quoteBeforeBlank)> stops(u"\n.,;&", quoteBeforeBlank);
    rewrite::run(text, stops);
}

} // namespace qiv::extract_chain
