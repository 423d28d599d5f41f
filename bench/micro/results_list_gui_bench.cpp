// The results of a search with many hits: reading the rows, ordering them, filling the list, the whole search.
#include "database/app_state.h"
#include "database/category_record.h"
#include "database/document_info_record.h"
#include "database/path_record.h"
#include "database/posting_record.h"
#include "database/record_appender.h"
#include "database/source_record.h"
#include "database/word_lookup.h"
#include "database/word_record.h"
#include "language/apply_pack.h"
#include "language/english_texts.h"
#include "search/result_items.h"
#include "search/result_order.h"
#include "search/result_rows.h"
#include "shell/main_window.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace {

using namespace qiv;

// The largest hit count equals the document count, so "hits40000" is in every document.
constexpr int kDocuments = 40'000;
constexpr int kSizes[] = { 1'000, 10'000, 40'000 };

// For example, 1000 gives "hits1000".
QString wordFor(int hits)
{
    return QStringLiteral("hits") + QString::number(hits);
}

// Any failed append ends the process with code 1, so no benchmark runs over a partly written
// database.
template <class Record> void write(RecordAppender &out, const Record &r)
{
    if (!out.appendRecord(r).isOk()) {
        std::fprintf(stderr, "cannot write the benchmark database\n");
        std::exit(1);
    }
}

// 40,000 documents with sources, categories and dates; the word "hitsN" is
// in the first N documents.
class BenchDatabase {
public:
    BenchDatabase()
    {
        QDir().mkpath(m_dir.path() + QStringLiteral("/Bench"));
        m_dta = m_dir.path() + QStringLiteral("/Bench/Bench.dta");
        const QString base = m_dta.chopped(3);
        RecordAppender pth(base + QStringLiteral("pth"), PathRecord::kLength);
        RecordAppender dnf(base + QStringLiteral("DNF"), DocumentInfoRecord::kLength);
        RecordAppender dtg(base + QStringLiteral("DTG"), CategoryRecord::kLength);
        RecordAppender rcs(base + QStringLiteral("RCS"), SourceRecord::kLength);
        RecordAppender wrd(base + QStringLiteral("wrd"), WordRecord::kLength);
        RecordAppender dta(base + QStringLiteral("dta"), PostingRecord::kLength);
        for (RecordAppender *f : { &pth, &dnf, &dtg, &rcs, &wrd, &dta })
            (void)f->open(RecordAppender::Start::Truncate);
        // Ids run from 1 to 50 for categories and 1 to 20 for sources. Documents use 1 + d % 50
        // and 1 + d % 20, so every id they cite exists: d = 50 maps to category 1, and d = 49 maps
        // to category 50.
        for (int c = 1; c <= 50; ++c)
            write(dtg, CategoryRecord { double(c), QStringLiteral("Category %1").arg(c) });
        for (int s = 1; s <= 20; ++s) {
            SourceRecord source;
            source.SourceId = s;
            source.Name = QStringLiteral("Source %1").arg(s);
            write(rcs, source);
        }
        for (int d = 1; d <= kDocuments; ++d) {
            // 7919 shares no factor with 40000 (2^6 · 5^4), so the name numbers are a permutation
            // of 0 to 39999. Each document gets a distinct name, and name order differs from
            // document order: d = 1 gives report7919, d = 6 gives report7514, and d = 40000 gives
            // report0.
            write(pth,
                PathRecord { double(d), QStringLiteral("/data/documents/report%1.txt").arg((d * 7919) % kDocuments) });
            DocumentInfoRecord info;
            info.DocumentNumber = d;
            info.CategoryId = 1 + d % 50;
            info.SourceId = 1 + d % 20;
            // Dates fall between 36000 and 38999, spread by the step of 37.
            info.DocumentDate = 36000 + (d * 37) % 3000;
            info.Classification = QStringLiteral("1");
            write(dnf, info);
        }
        // Word ids are 1, 2 and 3 for the three sizes. Posting numbers run on across the words:
        // "hits1000" takes postings 1 to 1000, "hits10000" starts at 1001, and "hits40000" starts
        // at 11001.
        qint64 posting = 1;
        int w = 0;
        for (const int hits : kSizes) {
            write(wrd, WordRecord { double(++w), wordFor(hits), double(posting) });
            for (int d = 1; d <= hits; ++d, ++posting) {
                const bool last = d == hits;
                write(dta,
                    PostingRecord { double(w), double(hits - d + 1), double(d), last ? 0.0 : double(posting + 1),
                        qint16(last ? -1 : 0) });
            }
        }
        for (RecordAppender *f : { &pth, &dnf, &dtg, &rcs, &wrd, &dta })
            (void)f->finish();
    }
    const QString &dta() const { return m_dta; }

private:
    // The database directory lives as long as the static object, which is until the program exits.
    QTemporaryDir m_dir;
    QString m_dta;
};

// The database is built on first use, before any timed loop, and then shared by every benchmark in
// this file.
const BenchDatabase &database()
{
    static const BenchDatabase db;
    return db;
}

// The platform variable is set before the one QApplication is built, so widgets need no display.
// Later calls only return the same object.
QApplication &application()
{
    static int argc = 1;
    static char name[] = "results_list_gui_bench";
    static char *argv[] = { name, nullptr };
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

QList<WordHit> hits(int n)
{
    return lookupWordHits(database().dta(), wordFor(n), SearchFilter {}, -1);
}

void BM_ReadRows(benchmark::State &state)
{
    const QList<WordHit> found = hits(int(state.range(0)));
    // The reader is built inside the loop, so its setup is timed along with reading the rows.
    for (auto _ : state) {
        search::ResultRowReader reader(
            database().dta(), DatabaseIdentity::forListing(database().dta()), QStringLiteral("None"));
        benchmark::DoNotOptimize(reader.rows(found));
    }
    state.SetItemsProcessed(state.iterations() * found.size());
}
BENCHMARK(BM_ReadRows)->Arg(1'000)->Arg(10'000)->Arg(40'000)->Unit(benchmark::kMillisecond);

void BM_OrderRowsByName(benchmark::State &state)
{
    search::ResultRowReader reader(
        database().dta(), DatabaseIdentity::forListing(database().dta()), QStringLiteral("None"));
    // The rows are read once outside the loop, so only the ordering is timed.
    const QList<search::ResultRow> rows = reader.rows(hits(int(state.range(0))));
    for (auto _ : state)
        benchmark::DoNotOptimize(search::OrderResults(rows, search::ResultOrder::Name));
    state.SetItemsProcessed(state.iterations() * rows.size());
}
BENCHMARK(BM_OrderRowsByName)->Arg(1'000)->Arg(10'000)->Arg(40'000)->Unit(benchmark::kMillisecond);

void BM_FillList(benchmark::State &state)
{
    application();
    search::ResultRowReader reader(
        database().dta(), DatabaseIdentity::forListing(database().dta()), QStringLiteral("None"));
    const QList<search::ResultRow> rows = reader.rows(hits(int(state.range(0))));
    QTreeWidget list;
    list.setColumnCount(4);
    // The same list widget is filled on every iteration.
    for (auto _ : state)
        search::SetResultRows(&list, rows);
    state.SetItemsProcessed(state.iterations() * rows.size());
}
BENCHMARK(BM_FillList)->Arg(1'000)->Arg(10'000)->Arg(40'000)->Unit(benchmark::kMillisecond);

// A main window over the bench database, with the sort box filled.
frmMain &mainWindow()
{
    // The QApplication must exist before the window. The state is set before the static window is
    // first built, so that first construction sees it. The window is then reused by both
    // main-window benchmarks.
    application();
    AppState &app = appState();
    language::applyToState(language::builtInEnglish(), app);
    app.LoadedDatabasePath = database().dta();
    app.UseMorphology = false;
    app.MaxResults = -1;
    app.CategoryFilter = app.SourceFilter = -1;
    static frmMain window;
    // The sort box is filled only once. Index 0 is Relevance and index 5 is Name, which the
    // re-sort benchmark relies on.
    if (window.cmbSort->count() == 0)
        window.cmbSort->addItems({ QStringLiteral("Relevance"), QStringLiteral("Category"), QStringLiteral("Source"),
            QStringLiteral("Size"), QStringLiteral("Date"), QStringLiteral("Name") });
    return window;
}

// The main window's search from the box to the selected first row.
void BM_MainWindowSearch(benchmark::State &state)
{
    frmMain &window = mainWindow();
    const int n = int(state.range(0));
    // The search is timed in relevance order.
    window.cmbSort->setCurrentIndex(0);
    for (auto _ : state) {
        window.cmbSearch->setEditText(wordFor(n));
        window.cmdSearch_Click();
        // Every hit must be listed, so the row count has to equal n.
        if (window.ListView1->topLevelItemCount() != n)
            state.SkipWithError("wrong number of rows");
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_MainWindowSearch)->Arg(1'000)->Arg(10'000)->Arg(40'000)->Unit(benchmark::kMillisecond);

// Re-sorting what a search listed, by name and back to relevance.
void BM_MainWindowReSort(benchmark::State &state)
{
    frmMain &window = mainWindow();
    const int n = int(state.range(0));
    window.cmbSort->setCurrentIndex(0);
    window.cmbSearch->setEditText(wordFor(n));
    // Searching once before the loop leaves only the two re-sorts timed. Each iteration lists n
    // rows twice, hence n * 2 items.
    window.cmdSearch_Click();
    for (auto _ : state) {
        window.cmbSort->setCurrentIndex(5);
        window.cmbSort_Click();
        window.cmbSort->setCurrentIndex(0);
        window.cmbSort_Click();
    }
    state.SetItemsProcessed(state.iterations() * n * 2);
}
BENCHMARK(BM_MainWindowReSort)->Arg(1'000)->Arg(10'000)->Arg(40'000)->Unit(benchmark::kMillisecond);

} // namespace
