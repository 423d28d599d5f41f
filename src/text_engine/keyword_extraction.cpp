// The keyword extractors: the word table, the plural fold and the keyword list they write.
#include "text_engine/keyword_extraction.h"

#include "platform/vb.h"
#include "text_engine/block_list.h"
#include "text_engine/list_strings.h"
#include "text_engine/rewrite_chain.h"
#include "text_engine/word_tally.h"

#include <QStringMatcher>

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
std::vector<KeywordSlot> strongestWords(const std::vector<WordTally::Entry> &entries, qint64 tableSize)
{
    std::vector<qsizetype> order;
    for (qsizetype i = 0; i < qsizetype(entries.size()); ++i)
        if (entries[size_t(i)].count > 0)
            order.push_back(i);
    const auto kept = std::min<qint64>(tableSize, qint64(order.size()));
    std::partial_sort(order.begin(), order.begin() + kept, order.end(), [&](qsizetype a, qsizetype b) {
        const qint64 ca = entries[size_t(a)].count;
        const qint64 cb = entries[size_t(b)].count;
        return ca != cb ? ca > cb : a < b;
    });
    std::vector<KeywordSlot> slots(static_cast<size_t>(kept));
    for (qint64 k = 0; k < kept; ++k) {
        const WordTally::Entry &e = entries[size_t(order[size_t(kept - 1 - k)])];
        slots[size_t(k)] = KeywordSlot{double(e.count), e.word};
    }
    return slots;
}

// Occurrences of " word " in the unchanged text, found on demand: most texts
// fold few plurals, if any.
class PlainCounter {
public:
    explicit PlainCounter(QStringView plain) : m_plain(plain) {}
    qint64 blanked(const QString &word)
    {
        const QString needle = u' ' + word + u' ';
        const QStringMatcher matcher(needle);
        qint64 count = 0;
        for (qsizetype at = matcher.indexIn(m_plain); at >= 0; at = matcher.indexIn(m_plain, at + needle.size()))
            ++count;
        return count;
    }

private:
    QStringView m_plain;
};

// A plural ("books") whose singular ("book") the text holds takes the singular
// and adds the singular's own occurrences; the singular's slot stays.
void foldPlurals(std::vector<KeywordSlot> &slots, WordTally &tally, PlainCounter &plain)
{
    const qsizetype n = qsizetype(slots.size());
    for (qsizetype i = 0; i < n; ++i) {
        const QString &word = slots[size_t(i)].Word;
        if (word.size() <= 3 || !word.endsWith(u's'))
            continue;
        QString stem = word.chopped(1);
        if (!tally.isSingular(stem)) {
            stem = word.chopped(2);
            if (!tally.isSingular(stem))
                continue;
        }
        slots[size_t(i)].Count += double(plain.blanked(stem));
        slots[size_t(i)].Word = stem;
        for (qsizetype j = i; j + 1 < n && slots[size_t(j + 1)].Count < slots[size_t(j)].Count; ++j)
            SwapKeywordSlots(slots[size_t(j)], slots[size_t(j + 1)]);
    }
}

QString writeList(const std::vector<KeywordSlot> &slots)
{
    QString result = u"|"_s;
    for (auto it = slots.rbegin(); it != slots.rend(); ++it) {
        if (it->Count == 0 || it->Word.isEmpty())
            continue;
        result += it->Word + u';' + vb::CStr(vb::Int(it->Count)) + u'|';
    }
    return result;
}

QString keywordList(WordTally &tally, qint64 tableSize, QStringView plainText)
{
    std::vector<KeywordSlot> slots = strongestWords(tally.entries(), tableSize);
    PlainCounter plain(plainText);
    foldPlurals(slots, tally, plain);
    return writeList(slots);
}

} // namespace

QString ExtractKeywords(const QString &text, const QString &blackListWords)
{
    using namespace rewrite;
    const BlockList blockList(blackListWords);
    WordTally tally(blockList, true);
    TallySink sink(tally);
    // The replacements of the word text, in their order; line feeds are
    // dropped first, with the full stops, commas, semicolons and ampersands.
    Replace<TallySink> professor(u"פרופ'", u"פרופסור", sink);
    RemoveChars<decltype(professor)> marks(u"!()", professor);
    Replace<decltype(marks)> possessive(u"'s", u"", marks);
    RemoveChars<decltype(possessive)> colons(u":|", possessive);
    Replace<decltype(colons)> quoteAfterBlank(u" \"", u" ", colons);
    Replace<decltype(quoteAfterBlank)> quoteBeforeBlank(u"\" ", u" ", quoteAfterBlank);
    RemoveChars<decltype(quoteBeforeBlank)> stops(u"\n.,;&", quoteBeforeBlank);
    run(text, stops);

    const QString plain = text.contains(u'\n') ? QString(text).remove(u'\n') : text;
    return keywordList(tally, 20, plain);
}

QString ExtractKeywords2(const QString &text, double maxKeywords, const QString &blackListWords)
{
    using namespace rewrite;
    const qint64 tableSize = vb::CLng(maxKeywords);
    if (tableSize < 1)
        return u"|"_s;
    const BlockList blockList(blackListWords);
    WordTally tally(blockList, false);
    TallySink sink(tally);
    Replace<TallySink> professor(u"פרופ'", u"פרופסור", sink);
    Replace<decltype(professor)> court(u"ביהמ", u"בית המשפט", professor);
    RemoveChars<decltype(court)> marks(u"|!()\n", court);
    Replace<decltype(marks)> possessive(u"'s", u"", marks);
    RemoveChars<decltype(possessive)> stops(u".,;&\":", possessive);
    run(text, stops);
    return keywordList(tally, tableSize, text);
}

} // namespace qiv::mdlStrings
