// Speed of the two markup-to-text routines on a large page with many entities.
#include "database/crawler_text.h"
#include "text_engine/string_helpers.h"

#include <benchmark/benchmark.h>

namespace {

// Builds a page from a script containing '<', then repeated paragraphs with named, numeric and
// nbsp entities, a tab and Hebrew text.
QString samplePage(int paragraphs)
{
    QString page = QStringLiteral("<html><head><script>var a = 1 < 2;</script></head><body>\n");
    for (int i = 0; i < paragraphs; ++i)
        page += QStringLiteral(
            "<p class=\"x\">Court &amp; appeal &#0150; caf&eacute;.\tThe ruling. בית המשפט&nbsp;פסק.</p>\n");
    return page + QStringLiteral("</body></html>");
}

void crawlerHtmlToText(benchmark::State &state)
{
    const QString page = samplePage(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(qiv::mdlCrawler::HtmlToText(page));
    // QString holds UTF-16 code units of two bytes each, hence the factor of 2.
    state.SetBytesProcessed(state.iterations() * page.size() * 2);
}
BENCHMARK(crawlerHtmlToText)->Arg(100)->Arg(10000);

// Feeds the same page to the second routine so the two throughputs can be compared.
void documentHtmlToText(benchmark::State &state)
{
    const QString page = samplePage(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(qiv::mdlStrings::HtmlToText(page));
    state.SetBytesProcessed(state.iterations() * page.size() * 2);
}
BENCHMARK(documentHtmlToText)->Arg(100)->Arg(10000);

} // namespace
