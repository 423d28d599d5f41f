// The keyword extractors: the word table, the plural fold and the keyword list they write.
#include "text_engine/keyword_extraction.h"

#include "platform/vb.h"
#include "text_engine/block_list.h"
#include "text_engine/blanked_count.h"
#include "text_engine/list_strings.h"
#include "text_engine/rewrite_chain.h"
#include "text_engine/word_tally.h"

#include <QStringList>

#include <algorithm>
#include <vector>

namespace qiv::mdlStrings {
namespace {

using namespace Qt::StringLiterals;

// The strongest words of a tally, weakest first, as the extractors' table
// holds them: a word enters when its count beats the weakest kept count and
// then rises above every smaller count, so the table ends as the n best by
// count, the earlier word first among equals. Slots a table never filled are
// left out; they are empty and stay below every word.
std::vector<KeywordSlot> strongestWords(const WordTally &tally, qint64 tableSize)
{
    std::vector<qsizetype> order;
    for (qsizetype i = 0; i < tally.size(); ++i)
        if (tally.count(i) > 0)
            order.push_back(i);
    const auto kept = std::min<qint64>(tableSize, qint64(order.size()));
    std::partial_sort(order.begin(), order.begin() + kept, order.end(), [&](qsizetype a, qsizetype b) {
        const qint64 ca = tally.count(a);
        const qint64 cb = tally.count(b);
        return ca != cb ? ca > cb : a < b;
    });
    std::vector<KeywordSlot> table(static_cast<size_t>(kept));
    for (qint64 k = 0; k < kept; ++k) {
        const qsizetype i = order[size_t(kept - 1 - k)];
        table[size_t(k)] = KeywordSlot{double(tally.count(i)), tally.word(i).toString()};
    }
    return table;
}

// The singular that a plural slot word folds into ("book" for "books"), or
// nothing. A singular never ends in "s", so a folded slot never folds again.
QString singularOf(const QString &word, const WordTally &tally)
{
    if (word.size() <= 3 || !word.endsWith(u's'))
        return {};
    for (qsizetype cut = 1; cut <= 2; ++cut) {
        QString stem = word.chopped(cut);
        if (tally.isSingular(stem))
            return stem;
    }
    return {};
}

// A plural ("books") whose singular ("book") the text holds takes the singular
// and adds the singular's own occurrences in the unchanged text; the
// singular's slot stays.
void foldPlurals(std::vector<KeywordSlot> &table, const WordTally &tally, QStringView plain, bool dropLineFeeds)
{
    QStringList singulars;
    for (const KeywordSlot &slot : table)
        singulars.append(singularOf(slot.Word, tally));
    QStringList wanted = singulars;
    wanted.removeAll(QString());
    wanted.removeDuplicates();
    if (wanted.isEmpty())
        return;
    const std::vector<qint64> counts = CountBlankedWords(plain, dropLineFeeds, wanted);

    const qsizetype n = qsizetype(table.size());
    for (qsizetype i = 0; i < n; ++i) {
        const QString stem = singularOf(table[size_t(i)].Word, tally);
        if (stem.isEmpty())
            continue;
        table[size_t(i)].Count += double(counts[size_t(wanted.indexOf(stem))]);
        table[size_t(i)].Word = stem;
        for (qsizetype j = i; j + 1 < n && table[size_t(j + 1)].Count < table[size_t(j)].Count; ++j)
            SwapKeywordSlots(table[size_t(j)], table[size_t(j + 1)]);
    }
}

QString writeList(const std::vector<KeywordSlot> &table)
{
    QString result = u"|"_s;
    for (auto it = table.rbegin(); it != table.rend(); ++it) {
        if (it->Count == 0 || it->Word.isEmpty())
            continue;
        result += it->Word + u';' + vb::CStr(vb::Int(it->Count)) + u'|';
    }
    return result;
}

// plain is the text the plural fold counts in: the text itself, or without
// its line feeds.
QString keywordList(const WordTally &tally, qint64 tableSize, QStringView plain, bool dropLineFeeds)
{
    std::vector<KeywordSlot> table = strongestWords(tally, tableSize);
    foldPlurals(table, tally, plain, dropLineFeeds);
    return writeList(table);
}

} // namespace

QString ExtractKeywords(const QString &text, const QString &blackListWords)
{
    using namespace rewrite;
    const BlockList blockList(blackListWords);
    WordTally tally(blockList, true, text.size());
    TallySink sink(tally);
    // The replacements of the word text, in their order; line feeds are
    // dropped first, with the full stops, commas, semicolons and ampersands.
    Replace<TallySink> professor(u"פרופ'", u"פרופסור", sink);
    RemoveChars<decltype(professor)> marks(u"!()", professor);
    Replace<decltype(marks)> possessive(u"'s", u"", marks);
    RemoveChars<decltype(possessive)> colons(u":|", possessive);
    DropAfter<decltype(colons)> quoteAfterBlank(u' ', u'"', colons);
    Replace<decltype(quoteAfterBlank)> quoteBeforeBlank(u"\" ", u" ", quoteAfterBlank);
    RemoveChars<decltype(quoteBeforeBlank)> stops(u"\n.,;&", quoteBeforeBlank);
    run(text, stops);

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
