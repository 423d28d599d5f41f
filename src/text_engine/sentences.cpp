// Counting, finding and choosing sentences.
#include "text_engine/sentences.h"

#include "platform/vb.h"
#include "text_engine/word_automaton.h"

#include <QStringList>

#include <algorithm>
#include <vector>

namespace qiv::mdlStrings {
namespace {

// Where ". " stands from position from on, or -1: found by its full stop,
// which the single-character search finds fastest.
qsizetype indexOfStop(QStringView text, qsizetype from)
{
    // Each full stop is a candidate; one at the very end of the text, or not followed by a blank,
    // is passed over and the search goes on after it.
    for (qsizetype at = text.indexOf(QChar(u'.'), from); at >= 0; at = text.indexOf(QChar(u'.'), at + 1))
        if (at + 1 < text.size() && text[at + 1] == u' ')
            return at;
    return -1;
}

// Hands f the start, length and number (from 0) of each piece of the text
// split at ". ", and whether it is the last; an empty text has no pieces.
template <typename F>
void forEachSentence(QStringView text, F f)
{
    if (text.isEmpty())
        return;
    qsizetype from = 0;
    // The loop ends when no further ". " is found, so the last piece always runs to the text's
    // end, and a text ending in ". " has an empty last piece.
    for (qint64 number = 0;; ++number) {
        const qsizetype at = indexOfStop(text, from);
        const bool last = at < 0;
        f(from, (last ? text.size() : at) - from, number, last);
        if (last)
            return;
        // The next piece starts after the stop and its blank: "A. B" gives "A" at (0,1) and "B" at
        // (3,1).
        from = at + 2;
    }
}

// An empty piece also counts as blank.
bool isBlank(QStringView piece)
{
    for (QChar c : piece)
        if (c != u' ')
            return false;
    return true;
}

} // namespace

qint64 SentenceCount(const QString &text)
{
    qint64 count = 0;
    // Trimming first means a text of blanks has no pieces; "A. B." gives the pieces "A" and "B.",
    // so 2.
    forEachSentence(vb::Trim(text), [&](qsizetype, qsizetype, qint64, bool) { ++count; });
    return count;
}

qint64 FindSentenceIndex(const QString &text, const QString &passage)
{
    qint64 found = 0;
    // The text is not trimmed here and the match is case-sensitive; after the first hit the
    // remaining pieces are still visited but leave found unchanged.
    forEachSentence(text, [&](qsizetype from, qsizetype length, qint64 number, bool) {
        if (found == 0 && QStringView(text).sliced(from, length).contains(passage))
            found = number + 1;
    });
    return found;
}

QString SentencesContaining(const QString &text, const QString &query)
{
    const QString upper = vb::UCase(text); // same length, so the pieces line up
    QString current = query;
    for (;;) {
        const bool severalWords = current.contains(u' ');
        // A query with a blank is split after trimming, so " car " yields the one word "car"; with
        // one word, tally starts at 1 and reaches the needed 1, so every piece is chosen.
        const QStringList words = severalWords ? vb::Split(vb::Trim(current), u" ") : QStringList();
        QStringList upperWords;
        for (const QString &w : words)
            upperWords.append(vb::UCase(w));
        const QString upperQuery = vb::UCase(current);

        QString result;
        forEachSentence(upper, [&](qsizetype from, qsizetype length, qint64, bool last) {
            if (last)
                return;
            const QStringView piece = QStringView(upper).sliced(from, length);
            bool chosen;
            if (!severalWords) {
                chosen = piece.contains(upperQuery);
            } else {
                // Starting at one lets a sentence miss one of the words.
                qint64 tally = 1;
                for (const QString &w : upperWords)
                    tally += piece.contains(w) ? 1 : 0;
                chosen = tally >= upperWords.size();
            }
            if (chosen) {
                // The piece is cut from text rather than upper, so the result keeps the original
                // case at the same positions.
                result += QStringView(text).sliced(from, length);
                result += u". ";
            }
        });

        if (result.size() >= 15 || !severalWords)
            return result;
        QString shorter;
        // Drops the first word and keeps a trailing blank, so the next pass still splits the
        // query: "red big car" becomes "big car ", then "car ", then "", which ends the loop.
        for (qsizetype i = 1; i < words.size(); ++i)
            shorter += words[i] + u' ';
        if (shorter.isEmpty())
            return result;
        current = shorter;
    }
}

double MeanSentenceNumber(const QString &text, const QString &word)
{
    return MeanSentenceNumbers(text, QStringList {word}).front();
}

QList<double> MeanSentenceNumbers(const QString &text, const QStringList &words)
{
    // The pieces and the scan both use the lowered text, so their positions agree.
    const QString lower = vb::LCase(text);
    std::vector<qsizetype> starts;
    std::vector<qsizetype> ends;
    std::vector<bool> blank;
    // Pieces are recorded in text order, so starts is ascending, which the binary search below
    // needs.
    forEachSentence(lower, [&](qsizetype from, qsizetype length, qint64, bool) {
        starts.push_back(from);
        ends.push_back(from + length);
        blank.push_back(isBlank(QStringView(lower).sliced(from, length)));
    });
    QStringList lowerWords;
    for (const QString &word : words)
        lowerWords.append(vb::LCase(word));

    std::vector<double> sums(size_t(words.size()), 0);
    std::vector<double> counts(size_t(words.size()), 0);
    // Adds the 1-based number of sentence s to word w's sum, but never for a blank sentence.
    auto take = [&](size_t w, qsizetype s) {
        if (!blank[size_t(s)]) {
            sums[w] += double(s + 1);
            counts[w] += 1;
        }
    };
    // Each sentence counts once for a word; an occurrence that runs into
    // the ". " after its sentence is not in it.
    std::vector<qsizetype> lastCounted(size_t(words.size()), -1);
    WordAutomaton(lowerWords).scan(lower, [&](int w, qsizetype at) {
        // upper_bound finds the first start past at, and the piece before it holds at: with starts
        // {0,3}, at 4 gives 2 - 1, so piece 1.
        const qsizetype s = qsizetype(std::upper_bound(starts.begin(), starts.end(), at) - starts.begin()) - 1;
        // With an empty text there are no pieces, so s is -1; a match in "A. B" at the full stop
        // falls in piece 0 but ends after its end 1, so it is skipped.
        if (s < 0 || lastCounted[size_t(w)] == s || at + lowerWords[w].size() > ends[size_t(s)])
            return;
        lastCounted[size_t(w)] = s;
        take(size_t(w), s);
    });
    QList<double> means;
    means.reserve(words.size());
    for (qsizetype w = 0; w < words.size(); ++w) {
        // An empty word is given every sentence, so with three non-blank sentences its mean is
        // (1+2+3)/3 = 2.
        if (lowerWords[w].isEmpty())
            for (qsizetype s = 0; s < qsizetype(starts.size()); ++s)
                take(size_t(w), s);
        // A word found in no non-blank sentence gets 0, not a division by zero.
        means.append(counts[size_t(w)] == 0 ? 0 : sums[size_t(w)] / counts[size_t(w)]);
    }
    return means;
}

} // namespace qiv::mdlStrings
