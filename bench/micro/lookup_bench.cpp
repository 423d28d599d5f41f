// Lookup speed on a generated database of 100,000 keywords and 1,000,000 postings.
#include "database/database_info.h"
#include "database/document_info_record.h"
#include "database/path_record.h"
#include "database/posting_record.h"
#include "database/record_appender.h"
#include "database/record_counters.h"
#include "database/record_readers.h"
#include "database/word_lookup.h"
#include "database/word_record.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace {

using namespace qiv;

// The target word is the last of the kWords words.
constexpr int kWords = 100'000;
constexpr int kDocuments = 10'000;
constexpr int kTargetPostings = 1'000;
// 99,999 ordinary words share 999,000 postings: 990 of them 9, the rest 10.
constexpr int kShortWords = 990;

// The target word is the last record of the word file, so finding it scans
// the whole file: the slowest place it can be.
const QString kTarget = QStringLiteral("targetword");

// Writes the number in base 36, so 36 becomes kw10 and 100 becomes kw2s.
QString wordText(int w)
{
    return QStringLiteral("kw") + QString::number(w, 36);
}

// Any failed append ends the process, so no benchmark runs on a partial database.
template <class Record> void write(RecordAppender &out, const Record &r)
{
    if (!out.appendRecord(r).isOk()) {
        std::fprintf(stderr, "cannot write the benchmark database\n");
        std::exit(1);
    }
}

// Built once, in a temporary folder, as the builder lays a database out.
class BenchDatabase {
public:
    BenchDatabase()
    {
        QDir().mkpath(m_dir.path() + QStringLiteral("/Bench"));
        m_dta = m_dir.path() + QStringLiteral("/Bench/Bench.dta");
        // Dropping the last three characters keeps the trailing dot, so the four files share the
        // base name and differ only in extension.
        const QString base = m_dta.chopped(3);
        RecordAppender pth(base + QStringLiteral("pth"), PathRecord::kLength);
        RecordAppender dnf(base + QStringLiteral("DNF"), DocumentInfoRecord::kLength);
        RecordAppender wrd(base + QStringLiteral("wrd"), WordRecord::kLength);
        RecordAppender dta(base + QStringLiteral("dta"), PostingRecord::kLength);
        for (RecordAppender *f : { &pth, &dnf, &wrd, &dta })
            (void)f->open(RecordAppender::Start::Truncate);

        // Category ids cycle from 1 to 5 and dates over 365 values from 38000, which the filtered
        // lookup narrows down.
        for (int d = 1; d <= kDocuments; ++d) {
            write(pth,
                PathRecord {
                    double(d), QStringLiteral("/data/documents/report%1.txt").arg(d, 5, 10, QLatin1Char('0')) });
            DocumentInfoRecord info;
            info.DocumentNumber = d;
            info.CategoryId = 1 + d % 5;
            info.DocumentDate = 38000 + d % 365;
            info.Classification = QStringLiteral("1");
            info.Keywords = QStringLiteral("market|report|");
            write(dnf, info);
        }
        qint64 posting = 1;
        for (int w = 1; w <= kWords; ++w) {
            const bool target = w == kWords;
            // 990 × 9 + 99,009 × 10 + 1,000 gives 1,000,000 postings in all.
            const int count = target ? kTargetPostings : (w <= kShortWords ? 9 : 10);
            // posting numbers every posting in file order from 1, so each word record points at
            // its own first posting.
            write(wrd, WordRecord { double(w), target ? kTarget : wordText(w), double(posting) });
            for (int i = 0; i < count; ++i, ++posting) {
                // Target postings land on documents 1, 11, 21 and so on up to 9991. Ordinary words
                // scatter by 7w + 997i modulo the document count.
                const int document
                    = target ? 1 + i * (kDocuments / kTargetPostings) : 1 + (w * 7 + i * 997) % kDocuments;
                const bool last = i + 1 == count;
                // The second field counts down, for example 9, 8, … 1. Each posting except the
                // last points at the next record; the last ends the chain with 0 and the flag -1.
                write(dta,
                    PostingRecord { double(w), double(count - i), double(document), last ? 0.0 : double(posting + 1),
                        qint16(last ? -1 : 0) });
            }
        }
        for (RecordAppender *f : { &pth, &dnf, &wrd, &dta })
            (void)f->finish();
        // Both counters are expected to report one more than the records written here.
        if (mainMdl::CountDtaRecords(m_dta).valueOr(0) != 1'000'001
            || mainMdl::CountWrdRecords(m_dta).valueOr(0) != kWords + 1) {
            std::fprintf(stderr, "the benchmark database is not the size it should be\n");
            std::exit(1);
        }
    }
    const QString &dta() const { return m_dta; }

private:
    QTemporaryDir m_dir;
    QString m_dta;
};

// The static local builds the database on the first call, outside every timed loop, and all
// benchmarks share it.
const BenchDatabase &database()
{
    static const BenchDatabase db;
    return db;
}

void BM_LookupWord(benchmark::State &state)
{
    const QString &db = database().dta();
    for (auto _ : state) {
        const QString hits = mdlStrings::LookupWord(db, kTarget, -1, -1, 0, 0, QString(), -1);
        benchmark::DoNotOptimize(hits);
        // One '|' per hit is expected, so any other count marks the run as failed.
        if (hits.count(u'|') != kTargetPostings)
            state.SkipWithError("wrong number of hits");
    }
}
BENCHMARK(BM_LookupWord)->Unit(benchmark::kMillisecond);

void BM_LookupWordFiltered(benchmark::State &state)
{
    const QString &db = database().dta();
    for (auto _ : state) {
        const QList<WordHit> hits
            = lookupWordHits(db, kTarget, { .categoryId = 1, .dateFrom = 38000, .dateTo = 38200 }, -1);
        benchmark::DoNotOptimize(hits);
    }
}
BENCHMARK(BM_LookupWordFiltered)->Unit(benchmark::kMillisecond);

void BM_LookupWordMissingWithRetries(benchmark::State &state)
{
    const QString &db = database().dta();
    for (auto _ : state)
        benchmark::DoNotOptimize(mdlStrings::LookupWord(db, QStringLiteral("nowhereses"), -1, -1, 0, 0, QString(), -1));
}
BENCHMARK(BM_LookupWordMissingWithRetries)->Unit(benchmark::kMillisecond);

void BM_KeywordExists(benchmark::State &state)
{
    const QString &db = database().dta();
    for (auto _ : state) {
        // The mixed case differs from kTarget, and a miss is treated as an error, so this relies
        // on the check ignoring letter case.
        const bool found = mainMdl::KeywordExists(db, QStringLiteral("TargetWord"));
        benchmark::DoNotOptimize(found);
        if (!found)
            state.SkipWithError("keyword not found");
    }
}
BENCHMARK(BM_KeywordExists)->Unit(benchmark::kMillisecond);

void BM_KeywordExistsMissing(benchmark::State &state)
{
    const QString &db = database().dta();
    for (auto _ : state)
        benchmark::DoNotOptimize(mainMdl::KeywordExists(db, QStringLiteral("nowhere")));
}
BENCHMARK(BM_KeywordExistsMissing)->Unit(benchmark::kMillisecond);

void BM_CountDtaRecords(benchmark::State &state)
{
    const QString &db = database().dta();
    for (auto _ : state)
        benchmark::DoNotOptimize(mainMdl::CountDtaRecords(db));
}
BENCHMARK(BM_CountDtaRecords)->Unit(benchmark::kMicrosecond);

} // namespace
