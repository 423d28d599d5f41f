// Speed of the summariser and the citation extractor on a 1 MB text.
#include "database/app_state.h"
#include "platform/random_source.h"
#include "text_engine/citations.h"
#include "text_engine/summarize.h"

#include <QRandomGenerator>
#include <QStringList>

#include <benchmark/benchmark.h>

namespace {

// About 1 MB of sentences of ten to twenty words; the keyword stands in
// roughly one sentence in share, and now and then an alert word.
QString makeText(int share)
{
    // None of these words is "law", "order" or "danger", so those words occur only through the
    // phrases added below.
    const QStringList words = {u"the"_qs,   u"court"_qs,  u"met"_qs,    u"on"_qs,      u"a"_qs,     u"day"_qs,
                               u"and"_qs,   u"heard"_qs,  u"many"_qs,   u"witnesses"_qs, u"of"_qs,  u"contract"_qs,
                               u"terms"_qs, u"judge"_qs,  u"spoke"_qs,  u"about"_qs,   u"rain"_qs,  u"Jones"_qs,
                               u"river"_qs, u"market"_qs, u"letter"_qs, u"שלום"_qs,    u"עולם"_qs,  u"ספר"_qs};
    // A fixed seed gives the same text for the same share.
    QRandomGenerator random(42);
    QString text;
    text.reserve(1 << 20);
    // The loop stops once the text holds at least 1 << 20 characters, which are QChars rather than
    // bytes.
    while (text.size() < (1 << 20)) {
        // Each sentence has 10 to 20 words.
        const int length = 10 + int(random.bounded(11));
        for (int i = 0; i < length; ++i) {
            text += words[random.bounded(int(words.size()))];
            text += u' ';
        }
        // bounded(share) is 0 about once in share draws, so with share 20 roughly one sentence in
        // 20 gets the keyword phrase.
        if (random.bounded(share) == 0)
            text += u"law and order "_qs;
        // About one sentence in 200 gets "danger", which is one of the alert words set in the
        // keyword benchmark.
        if (random.bounded(200) == 0)
            text += u"danger "_qs;
        text += u"end. "_qs;
    }
    return text;
}

void BM_SummarizeKeyword(benchmark::State &state)
{
    const QString text = makeText(int(state.range(0)));
    qiv::AppState app;
    // Alert words are set only in this benchmark. The others leave them at the default.
    app.AlertWords = u"danger fire"_qs;
    qiv::ClockRandomSource random;
    for (auto _ : state)
        benchmark::DoNotOptimize(qiv::Summarize::SummarizeText(text, 20, u"law"_qs, {}, false, app, random));
}
// The keyword in one sentence in 2, in 20 and in 500.
BENCHMARK(BM_SummarizeKeyword)->Arg(2)->Arg(20)->Arg(500)->Unit(benchmark::kMillisecond);

void BM_SummarizeSeveralWords(benchmark::State &state)
{
    const QString text = makeText(20);
    qiv::AppState app;
    qiv::ClockRandomSource random;
    for (auto _ : state)
        benchmark::DoNotOptimize(qiv::Summarize::SummarizeText(text, 20, u"law order"_qs, {}, false, app, random));
}
BENCHMARK(BM_SummarizeSeveralWords)->Unit(benchmark::kMillisecond);

void BM_SummarizeSampled(benchmark::State &state)
{
    // The second argument, 20 in the other summariser benchmarks, comes from the case argument
    // here: 20 or 90.
    const QString text = makeText(20);
    qiv::AppState app;
    qiv::ClockRandomSource random;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            qiv::Summarize::SummarizeText(text, int(state.range(0)), QString(), {}, true, app, random));
}
BENCHMARK(BM_SummarizeSampled)->Arg(20)->Arg(90)->Unit(benchmark::kMillisecond);

// A hard case for the containment tests: 1 MB of pieces of one to three letters.
void BM_SummarizeShortPieces(benchmark::State &state)
{
    QRandomGenerator random(5);
    QString text;
    while (text.size() < (1 << 20)) {
        // Pieces of one to three random lowercase letters, each ended with ". ".
        const int length = 1 + int(random.bounded(3));
        for (int i = 0; i < length; ++i)
            text += QChar(u'a' + random.bounded(26));
        text += u". "_qs;
    }
    qiv::AppState app;
    qiv::ClockRandomSource random_source;
    // Case 0 runs with no keyword, and case 1 runs with "ab".
    const QString keyword = state.range(0) ? u"ab"_qs : QString();
    for (auto _ : state)
        benchmark::DoNotOptimize(qiv::Summarize::SummarizeText(text, 20, keyword, {}, false, app, random_source));
}
BENCHMARK(BM_SummarizeShortPieces)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ExtractCitations(benchmark::State &state)
{
    // The same text as the several-words and sampled cases, with the keyword phrase in about one
    // sentence in 20.
    const QString text = makeText(20);
    for (auto _ : state)
        benchmark::DoNotOptimize(qiv::Summarize::ExtractCitations(text, 2, u"law"_qs));
}
BENCHMARK(BM_ExtractCitations)->Unit(benchmark::kMillisecond);

} // namespace
