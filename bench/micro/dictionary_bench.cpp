// Speed of one dictionary lookup, the cost the summary window pays for each word under the pointer.
#include "summaries/dictionary_record.h"
#include "summaries/mdl_dictionary.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// As large as the biggest dictionary the build makes (about 9,000 words),
// with accented translations, so the fields are UTF-8.
struct Dictionary {
    QTemporaryDir dir;
    QString path;
    Dictionary()
    {
        path = dir.path() + QStringLiteral("/DictionaryFrench.dic");
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return;
        for (int i = 1; i <= 9000; ++i) {
            qiv::DictionaryRecord r;
            r.EntryNumber = i;
            r.Word = QStringLiteral("word%1").arg(i);
            r.Translation = QStringLiteral("traduction numéro %1; mot, terme, vocable").arg(i);
            file.write(r.encode());
        }
    }
};

void BM_LookupLastWord(benchmark::State &state)
{
    Dictionary d;
    for (auto _ : state)
        benchmark::DoNotOptimize(qiv::mdlDictionary::LookupWord(d.path, QStringLiteral("Word9000")));
}
BENCHMARK(BM_LookupLastWord)->Unit(benchmark::kMillisecond);

void BM_LookupMissingWord(benchmark::State &state)
{
    Dictionary d;
    for (auto _ : state)
        benchmark::DoNotOptimize(qiv::mdlDictionary::LookupWord(d.path, QStringLiteral("zebra")));
}
BENCHMARK(BM_LookupMissingWord)->Unit(benchmark::kMillisecond);

} // namespace
