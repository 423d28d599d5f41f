// Random texts through the summary window's rewrites: widening a sentence, regrouping by topics, fixing spaces.
#include "summaries/summary_edits.h"
#include "summaries/undo_history.h"

#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace qiv;
    if (size < 4)
        return 0;
    const QByteArrayView rest(reinterpret_cast<const char *>(data + 4), qsizetype(size - 4));
    // A small alphabet, so that ". ", line breaks, repeats and the chain rule are common.
    static const char alphabet[] = "ab .A\r\n\t-|";
    QString text;
    for (char c : rest)
        text += QLatin1Char(alphabet[static_cast<unsigned char>(c) % (sizeof alphabet - 1)]);
    const qsizetype half = text.size() / 2;
    const QString summary = text.left(half);
    const QString source = text.mid(half);
    const QString selection = text.mid(data[0] % (text.size() + 1), data[1] % 6);
    (void)summaries::ExpandSentence(summary, selection, source, data[2] & 1 ? QStringLiteral("x: 100%") : QString());
    (void)summaries::ExpandSentence(source, selection, summary, QString());
    const QStringList topics = text.split(u' ');
    (void)summaries::RearrangeByTopics(text, topics.mid(0, data[3] % 8), QStringLiteral(" A "));
    const QString fixed = summaries::FixExtraSpaces(text);
    if (fixed.contains(u'\t'))
        std::abort();
    (void)summaries::TopicWordList(text);
    (void)summaries::CleanSummaryKeyword(text);

    // The undo history never hands back a state it did not hold.
    summaries::UndoHistory history;
    history.setCurrent("start");
    for (uint8_t step : rest) {
        if (step % 3 == 0)
            history.record(QByteArray(1, char(step)));
        else if (step % 3 == 1)
            (void)history.undo();
        else
            (void)history.redo();
        if (history.position() < 0 || history.position() > history.newest()
            || history.newest() > summaries::UndoHistory::kLast || history.entry(history.position()).isEmpty())
            std::abort();
    }
    return 0;
}
