// Throughput of the text engine's whole-text scans over a 1 MB English text.
#include "database/app_state.h"
#include "text_engine/date_finding.h"
#include "text_engine/keyword_extraction.h"
#include "text_engine/sentences.h"

#include <QStringList>

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

namespace {

using namespace Qt::StringLiterals;

const QStringList kCommon = {
    u"the"_s, u"of"_s, u"and"_s, u"to"_s, u"a"_s, u"in"_s, u"is"_s, u"that"_s, u"for"_s, u"it"_s, u"as"_s,
    u"was"_s, u"with"_s, u"be"_s, u"by"_s, u"on"_s, u"not"_s, u"he"_s, u"this"_s, u"are"_s, u"or"_s, u"his"_s,
    u"from"_s, u"at"_s, u"which"_s, u"but"_s, u"have"_s, u"an"_s, u"had"_s, u"they"_s, u"you"_s, u"were"_s,
    u"their"_s, u"one"_s, u"all"_s, u"we"_s, u"can"_s, u"her"_s, u"has"_s, u"there"_s, u"been"_s, u"if"_s,
    u"more"_s, u"when"_s, u"will"_s, u"would"_s, u"who"_s, u"so"_s, u"no"_s, u"court"_s, u"courts"_s,
    u"law"_s, u"laws"_s, u"judge"_s, u"judges"_s, u"case"_s, u"cases"_s, u"ruling"_s, u"appeal"_s,
    u"evidence"_s, u"witness"_s, u"witnesses"_s, u"contract"_s, u"contracts"_s, u"party"_s, u"parties"_s,
};

// Zipf-distributed words: the common list, then made-up words of 3 to 10
// letters, with capitals, full stops, commas, quotes, numbers and dates now
// and then, in lines of about 70 characters. The lines end as the text of a
// file reaches the extractors (each line followed by one blank), or with
// CR LF as in the text of a page.
QString englishText(qsizetype bytes, QStringView lineEnd)
{
    std::mt19937 engine(1);
    std::vector<QString> vocabulary(kCommon.begin(), kCommon.end());
    std::uniform_int_distribution<int> letter('a', 'z');
    for (int i = 0; i < 8000; ++i) {
        QString w;
        const int n = 3 + int(engine() % 8);
        for (int k = 0; k < n; ++k)
            w += QChar(letter(engine));
        vocabulary.push_back(w);
        if (engine() % 4 == 0)
            vocabulary.push_back(w + u's');
    }
    std::vector<double> weights;
    for (size_t i = 0; i < vocabulary.size(); ++i)
        weights.push_back(1.0 / double(i + 1));
    std::discrete_distribution<size_t> pick(weights.begin(), weights.end());
    QString text;
    text.reserve(bytes + 100);
    qsizetype line = 0;
    bool capital = true;
    while (text.size() < bytes) {
        QString w = vocabulary[pick(engine)];
        if (capital)
            w[0] = w[0].toUpper();
        capital = false;
        const unsigned r = engine() % 200;
        if (r == 0)
            w = u"15 August 1999"_s;
        else if (r == 1)
            w = u"12/05/2001"_s;
        else if (r == 2)
            w = QString::number(engine() % 10000);
        else if (r == 3)
            w = u'"' + w + u'"';
        else if (r < 20)
            w += u',';
        else if (r < 35) {
            w += u'.';
            capital = true;
        }
        text += w;
        line += w.size() + 1;
        if (line > 70) {
            text += lineEnd;
            line = 0;
        } else {
            text += u' ';
        }
    }
    return text;
}

const QString &sample()
{
    static const QString text = englishText(1 << 20, u" ");
    return text;
}

const QString &pageSample()
{
    static const QString text = englishText(1 << 20, u"\r\n");
    return text;
}

const QString kBlockList =
    u" THE OF AND TO A IN IS THAT FOR IT AS WAS WITH BE BY ON NOT HE THIS ARE OR HIS FROM AT WHICH BUT HAVE AN HAD"
    u" THEY YOU WERE THEIR ONE ALL WE CAN HER HAS THERE BEEN IF MORE WHEN WILL WOULD WHO SO NO"_s;

void ExtractKeywords(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(qiv::mdlStrings::ExtractKeywords(sample(), kBlockList));
    state.SetBytesProcessed(state.iterations() * sample().size());
}
BENCHMARK(ExtractKeywords)->Unit(benchmark::kMillisecond);

// Line breaks that are not blanks join the words around them into new words,
// so this text has many more different words.
void ExtractKeywordsCrLf(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(qiv::mdlStrings::ExtractKeywords(pageSample(), kBlockList));
    state.SetBytesProcessed(state.iterations() * pageSample().size());
}
BENCHMARK(ExtractKeywordsCrLf)->Unit(benchmark::kMillisecond);

void FindDates(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(qiv::mdlStrings::FindDates(sample(), qiv::mainMdl::MonthNameText()));
    state.SetBytesProcessed(state.iterations() * sample().size());
}
BENCHMARK(FindDates)->Unit(benchmark::kMillisecond);

void NormalizePunctuation(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(qiv::mdlStrings::NormalizePunctuation(sample()));
    state.SetBytesProcessed(state.iterations() * sample().size());
}
BENCHMARK(NormalizePunctuation)->Unit(benchmark::kMillisecond);

} // namespace
