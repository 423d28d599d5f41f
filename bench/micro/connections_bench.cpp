// The shared keywords of two long keyword lists: one pass over the other list against an item-by-item search.
#include "platform/vb.h"
#include "text_engine/list_strings.h"

#include <QString>
#include <QStringList>

#include <benchmark/benchmark.h>

namespace {

// Two lists as the chain of two common words gives them: n distinct keywords each, half shared.
std::pair<QString, QString> lists(int n)
{
    QString first, second;
    for (int i = 0; i < n; ++i) {
        first += QStringLiteral("keyword%1|").arg(i * 2);
        second += QStringLiteral("keyword%1|").arg(i * 3);
    }
    return { first, second };
}

void BM_CommonListItems(benchmark::State &state)
{
    const auto [first, second] = lists(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(qiv::mdlStrings::CommonListItems(first, second));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_CommonListItems)->Arg(1000)->Arg(10000)->Arg(50000)->Complexity();

// The plain way: every item searched for in the whole other list.
void BM_ItemByItemSearch(benchmark::State &state)
{
    const auto [first, second] = lists(int(state.range(0)));
    for (auto _ : state) {
        const QString other = qiv::vb::LCase(second);
        const QStringList pieces = first.split(u'|');
        QString result;
        for (qsizetype i = 0; i + 1 < pieces.size(); ++i)
            if (other.contains(qiv::vb::LCase(pieces[i])))
                result += pieces[i] + u'|';
        benchmark::DoNotOptimize(result);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ItemByItemSearch)->Arg(1000)->Arg(10000)->Complexity();

} // namespace
