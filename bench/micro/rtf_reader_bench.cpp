// Speed of the RTF reader's plain text on a large document of mixed English and Hebrew.
#include "text_engine/rtf_reader.h"

#include <benchmark/benchmark.h>

namespace {

// About 8 MB: paragraphs of English, escaped Hebrew and format changes, as
// a rich-text control writes them.
QByteArray makeDocument()
{
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1255\\deff0{\\fonttbl{\\f0\\fnil\\fcharset177 Arial;}"
                     "{\\f1\\fswiss Arial;}}\r\n{\\colortbl ;\\red0\\green0\\blue255;}\r\n"
                     "{\\*\\generator Msftedit 5.41.21.2510;}\\viewkind4\\uc1\\pard\\f0\\fs20 ";
    const QByteArray paragraph =
        "The court met on the fifth day and heard the \\cf1\\b witnesses\\cf0\\b0  of the case. "
        "\\'f9\\'ec\\'e5\\'ed \\'f2\\'e5\\'ec\\'ed, \\'e1\\'e9\\'FA \\'e4\\'EE\\'F9\\'F4\\'E8. "
        "Then the judge spoke about the \\i contract\\i0  and its terms for a long while.\\par\r\n";
    while (rtf.size() < 8 * 1024 * 1024)
        rtf.append(paragraph);
    rtf.append('}');
    return rtf;
}

void BM_RtfToPlainText(benchmark::State &state)
{
    const QByteArray rtf = makeDocument();
    for (auto _ : state)
        benchmark::DoNotOptimize(qiv::rtf::toPlainText(rtf));
    state.SetBytesProcessed(state.iterations() * rtf.size());
}
BENCHMARK(BM_RtfToPlainText)->Unit(benchmark::kMillisecond);

void BM_RtfFromPlainText(benchmark::State &state)
{
    const QString text = qiv::rtf::toPlainText(makeDocument());
    for (auto _ : state)
        benchmark::DoNotOptimize(qiv::rtf::fromPlainText(text));
    state.SetBytesProcessed(state.iterations() * text.size() * 2);
}
BENCHMARK(BM_RtfFromPlainText)->Unit(benchmark::kMillisecond);

} // namespace
