// The extractors' keyword table: the strongest words of a tally, plurals folded into their singulars, as a list.
#pragma once

#include "platform/vb.h"
#include "text_engine/list_strings.h"

#include <QStringList>

#include <algorithm>
#include <vector>

namespace qiv::keyword_table {

// A tally gives size(), count(i), word(i) for its taken words in the order
// of their first occurrence, and isSingular(word) (the extractors' singular
// list); WordTally is one. A plural count gives, for a list of words, the
// number of their blank-bounded occurrences in the text the tally counted
// before its rewrites.

// The strongest words of a tally, weakest first, as the extractors' table
// holds them: a word enters when its count beats the weakest kept count and
// then rises above every smaller count, so the table ends as the n best by
// count, the earlier word first among equals. Slots a table never filled are
// left out; they are empty and stay below every word.
template <class Tally> std::vector<KeywordSlot> strongestWords(const Tally &tally, qint64 tableSize)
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
        table[size_t(k)] = KeywordSlot { double(tally.count(i)), tally.word(i).toString() };
    }
    return table;
}

// The singular that a plural slot word folds into ("book" for "books"), or
// nothing. A singular never ends in "s", so a folded slot never folds again.
template <class Tally> QString singularOf(const QString &word, const Tally &tally)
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
template <class Tally, class PluralCount>
void foldPlurals(std::vector<KeywordSlot> &table, const Tally &tally, PluralCount &&countWords)
{
    QStringList singulars;
    for (const KeywordSlot &slot : table)
        singulars.append(singularOf(slot.Word, tally));
    QStringList wanted = singulars;
    wanted.removeAll(QString());
    wanted.removeDuplicates();
    if (wanted.isEmpty())
        return;
    const std::vector<qint64> counts = countWords(wanted);

    const qsizetype n = qsizetype(table.size());
    for (qsizetype i = 0; i < n; ++i) {
        const QString stem = singularOf(table[size_t(i)].Word, tally);
        if (stem.isEmpty())
            continue;
        table[size_t(i)].Count += double(counts[size_t(wanted.indexOf(stem))]);
        table[size_t(i)].Word = stem;
        for (qsizetype j = i; j + 1 < n && table[size_t(j + 1)].Count < table[size_t(j)].Count; ++j)
            mdlStrings::SwapKeywordSlots(table[size_t(j)], table[size_t(j + 1)]);
    }
}

inline QString writeList(const std::vector<KeywordSlot> &table)
{
    qsizetype size = 1;
    for (const KeywordSlot &slot : table)
        size += slot.Word.size() + 12;
    QString result;
    result.reserve(size);
    result += u'|';
    for (auto it = table.rbegin(); it != table.rend(); ++it) {
        if (it->Count == 0 || it->Word.isEmpty())
            continue;
        result += it->Word + u';' + vb::CStr(vb::Int(it->Count)) + u'|';
    }
    return result;
}

// The keyword list of a tally: "|word;count|...", strongest first.
template <class Tally, class PluralCount>
QString keywordList(const Tally &tally, qint64 tableSize, PluralCount &&countWords)
{
    std::vector<KeywordSlot> table = strongestWords(tally, tableSize);
    foldPlurals(table, tally, countWords);
    return writeList(table);
}

} // namespace qiv::keyword_table
