// Counting, finding and choosing sentences.
#include "text_engine/sentences.h"

#include "platform/vb.h"

#include <QStringList>

namespace qiv::mdlStrings {
namespace {

// Hands f the start, length and number (from 0) of each piece of the text
// split at ". ", and whether it is the last; an empty text has no pieces.
template <typename F>
void forEachSentence(QStringView text, F f)
{
    if (text.isEmpty())
        return;
    qsizetype from = 0;
    for (qint64 number = 0;; ++number) {
        const qsizetype at = text.indexOf(u". ", from);
        const bool last = at < 0;
        f(from, (last ? text.size() : at) - from, number, last);
        if (last)
            return;
        from = at + 2;
    }
}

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
    forEachSentence(vb::Trim(text), [&](qsizetype, qsizetype, qint64, bool) { ++count; });
    return count;
}

qint64 FindSentenceIndex(const QString &text, const QString &passage)
{
    qint64 found = 0;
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
                result += QStringView(text).sliced(from, length);
                result += u". ";
            }
        });

        if (result.size() >= 15 || !severalWords)
            return result;
        QString shorter;
        for (qsizetype i = 1; i < words.size(); ++i)
            shorter += words[i] + u' ';
        if (shorter.isEmpty())
            return result;
        current = shorter;
    }
}

double MeanSentenceNumber(const QString &text, const QString &word)
{
    const QString lower = vb::LCase(text);
    const QString lowerWord = vb::LCase(word);
    double sum = 0;
    double count = 0;
    forEachSentence(lower, [&](qsizetype from, qsizetype length, qint64 number, bool) {
        const QStringView piece = QStringView(lower).sliced(from, length);
        if (!isBlank(piece) && piece.contains(lowerWord)) {
            sum += double(number + 1);
            count += 1;
        }
    });
    return count == 0 ? 0 : sum / count;
}

} // namespace qiv::mdlStrings
