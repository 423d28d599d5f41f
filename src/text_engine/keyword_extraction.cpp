// The keyword extractors: the word table, the plural fold and the keyword list they write.
#include "text_engine/keyword_extraction.h"

#include "platform/vb.h"
#include "text_engine/block_list.h"
#include "text_engine/blanked_count.h"
#include "text_engine/extract_chain.h"
#include "text_engine/keyword_table.h"
#include "text_engine/list_strings.h"
#include "text_engine/rewrite_chain.h"
#include "text_engine/word_tally.h"

#include <QStringList>

namespace qiv::mdlStrings {
namespace {

using namespace Qt::StringLiterals;

// plain is the text the plural fold counts in: the text itself, or without
// its line feeds.
QString keywordList(const WordTally &tally, qint64 tableSize, QStringView plain, bool dropLineFeeds)
{
    return keyword_table::keywordList(
        tally, tableSize, [&](const QStringList &words) { return CountBlankedWords(plain, dropLineFeeds, words); });
}

} // namespace

QString ExtractKeywords(const QString &text, const QString &blackListWords)
{
    const BlockList blockList(blackListWords);
    WordTally tally(blockList, true, text.size());
    TallySink sink(tally);
    extract_chain::run(text, sink);

    return keywordList(tally, 20, text, true);
}

QString ExtractKeywords2(const QString &text, double maxKeywords, const QString &blackListWords)
{
    using namespace rewrite;
    const qint64 tableSize = vb::CLng(maxKeywords);
    if (tableSize < 1)
        return u"|"_s;
    const BlockList blockList(blackListWords);
    WordTally tally(blockList, false, text.size());
    TallySink sink(tally);
    Replace<TallySink> professor(u"פרופ'", u"פרופסור", sink);
    Replace<decltype(professor)> court(u"ביהמ", u"בית המשפט", professor);
    RemoveChars<decltype(court)> marks(u"|!()\n", court);
    Replace<decltype(marks)> possessive(u"'s", u"", marks);
    RemoveChars<decltype(possessive)> stops(u".,;&\":", possessive);
    run(text, stops);
    return keywordList(tally, tableSize, text, false);
}

} // namespace qiv::mdlStrings
