// The one-pass search of several words, checked against one plain search per word.
#include "text_engine/sentences.h"
#include "text_engine/word_automaton.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

#include <set>

using namespace qiv;
using namespace Qt::StringLiterals;

namespace {

// The sentence mean as its definition reads: one search of each sentence.
double plainMean(const QString &text, const QString &word)
{
    const QString lower = text.toLower();
    const QString lowerWord = word.toLower();
    // Splitting on ". " numbers the sentences from 1, so a word that spans the separator, such as
    // "rt. c", can never match and its mean stays 0.
    const QStringList pieces = lower.split(u". "_s);
    double sum = 0;
    double count = 0;
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        // A piece made only of spaces is skipped but still uses up its sentence number.
        if (pieces[i].trimmed().isEmpty() && !pieces[i].isEmpty() && pieces[i].count(u' ') == pieces[i].size())
            continue;
        if (!pieces[i].isEmpty() && pieces[i].count(u' ') != pieces[i].size() && pieces[i].contains(lowerWord)) {
            // For example, "a court. b. court x" splits into "a court", "b" and "court x", so
            // "court" sums 1 and 3 over 2 hits, a mean of 2.
            sum += double(i + 1);
            ++count;
        }
    }
    // A word found in no sentence gives 0 rather than dividing by zero.
    return count == 0 ? 0 : sum / count;
}

} // namespace

TEST(WordAutomaton, FindsEveryOccurrenceIncludingOverlaps)
{
    const QStringList words = { u"he"_s, u"she"_s, u"his"_s, u"hers"_s, u"שוק"_s, u""_s, u"he"_s };
    std::set<std::pair<int, qsizetype>> found;
    // Each pair is a word index and a start position; duplicate words are reported under both
    // indices, and "שוק" is found twice at 11 and 14.
    WordAutomaton(words).scan(u"ushers his שוקשוק"_s, [&](int w, qsizetype at) { found.insert({ w, at }); });
    const std::set<std::pair<int, qsizetype>> expected
        = { { 1, 1 }, { 0, 2 }, { 6, 2 }, { 3, 2 }, { 2, 7 }, { 4, 11 }, { 4, 14 } };
    EXPECT_EQ(found, expected);
}

TEST(WordAutomaton, SentenceMeansAgreeWithOneSearchPerWord)
{
    const QStringList pool
        = { u"court"_s, u"courts"_s, u"Market"_s, u"ark"_s, u"שוק"_s, u"s. c"_s, u"  "_s, u"."_s, u"rt. "_s, u"x"_s };
    QRandomGenerator random(7);
    for (int round = 0; round < 300; ++round) {
        QString text;
        const int pieces = random.bounded(0, 40);
        for (int i = 0; i < pieces; ++i)
            text += pool[random.bounded(int(pool.size()))] + (random.bounded(3) == 0 ? u". "_s : u" "_s);
        // Mixed case, a separator-crossing word, Hebrew and the empty word test the batched
        // search's edge cases.
        const QStringList words = { u"court"_s, u"COURTS"_s, u"market"_s, u"ark"_s, u"rt. c"_s, u"שוק"_s, u""_s };
        const QList<double> means = mdlStrings::MeanSentenceNumbers(text, words);
        for (qsizetype w = 0; w < words.size(); ++w)
            EXPECT_DOUBLE_EQ(means[w], mdlStrings::MeanSentenceNumber(text, words[w])) << text.toStdString();
        for (qsizetype w = 0; w < words.size(); ++w)
            EXPECT_DOUBLE_EQ(means[w], plainMean(text, words[w]))
                << text.toStdString() << " / " << words[w].toStdString();
    }
}
