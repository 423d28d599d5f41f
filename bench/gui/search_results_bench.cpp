// A keyword search typed into the main window that lists 20,000 of 25,000 documents: how long the window goes unanswered.
//
//   search_results_bench [DOCUMENTS HITS KEYWORDS [RUNS]]
//
// Generates a database in a temporary folder (the word "the" in HITS of the
// DOCUMENTS documents, listed by count as a build lists them, so the hit
// order wanders over the document numbers; most documents without a date, as
// text files have none; KEYWORDS other keywords in the keyword panel), opens
// it as a build hands it over, then RUNS times types "the" and Enter into the
// search box. Prints, for each run, the time until the list is whole and the
// longest stretch during which the window did not answer events (the longest
// gap between the ticks of a timer that fires at every turn of the event
// loop), and the best and worst of those.
#include "database/app_state.h"
#include "database/category_record.h"
#include "database/document_info_record.h"
#include "database/member_files.h"
#include "database/path_record.h"
#include "database/posting_record.h"
#include "database/source_record.h"
#include "database/word_record.h"
#include "language/apply_pack.h"
#include "language/english_texts.h"
#include "platform/text_file.h"
#include "shell/main_window.h"

#include "bench_application.h"
#include "generated_records.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <cstdio>
#include <numeric>

using namespace qiv;
using qiv::bench::writeRecords;
using namespace Qt::StringLiterals;

namespace {

constexpr int kCategories = 100;
constexpr int kSources = 50;

// "the" is keyword 1, in `hits` documents, its postings first, by count and
// then document number; keyword k > 1 has two postings.
bool writeDatabase(const QString &dta, qint64 documents, qint64 hits, qint64 keywords)
{
    // The documents without it spread evenly over the numbers.
    const qint64 without = documents - hits;
    QList<qint64> holders;
    for (qint64 d = 1; d <= documents; ++d)
        if (d * without / documents == (d - 1) * without / documents)
            holders.append(d);
    const auto countOf = [](qint64 d) { return 1 + (d * 7919) % 97; };
    std::stable_sort(holders.begin(), holders.end(), [&](qint64 a, qint64 b) { return countOf(a) > countOf(b); });
    const qint64 thePostings = holders.size();

    bool ok = writeRecords<PathRecord>(dta, dbfiles::Member::Pth, documents, [](qint64 n) {
        return PathRecord { double(n), u"/home/user/Documents/manuals/part%1/page%2.html"_s.arg(n % 97).arg(n) };
    });
    ok = ok && writeRecords<WordRecord>(dta, dbfiles::Member::Wrd, keywords + 1, [&](qint64 k) {
        if (k == 1)
            return WordRecord { 1, u"the"_s, 1 };
        return WordRecord { double(k), u"word%1"_s.arg(k), double(thePostings + 2 * (k - 1) - 1) };
    });
    ok = ok && writeRecords<PostingRecord>(dta, dbfiles::Member::Dta, thePostings + 2 * keywords, [&](qint64 p) {
        if (p <= thePostings) {
            const bool last = p == thePostings;
            const qint64 d = holders[p - 1];
            return PostingRecord { 1, double(countOf(d)), double(d), last ? 0 : double(p + 1), qint16(last ? -1 : 0) };
        }
        const qint64 q = p - thePostings;
        const qint64 k = (q + 1) / 2 + 1;
        const bool last = q % 2 == 0;
        const qint64 d = (k * (last ? 13 : 7)) % documents + 1;
        return PostingRecord { double(k), 1, double(d), last ? 0 : double(p + 1), qint16(last ? -1 : 0) };
    });
    ok = ok && writeRecords<DocumentInfoRecord>(dta, dbfiles::Member::Dnf, documents, [&](qint64 n) {
        DocumentInfoRecord r;
        r.DocumentNumber = double(n);
        r.SourceId = double(n % (kSources + 1));
        r.CategoryId = double(n % (kCategories + 1));
        // Text files carry no date of their own.
        r.DocumentDate = n % 5 == 0 ? 36526 + double(n % 3000) : 0;
        r.Classification = u"1"_s;
        r.Keywords = u"the|word%1|"_s.arg(n % qMax<qint64>(keywords, 1) + 2);
        r.KeywordCounts = u"%1|1|"_s.arg(countOf(n));
        return r;
    });
    ok = ok && writeRecords<CategoryRecord>(dta, dbfiles::Member::Dtg, kCategories, [](qint64 n) {
        return CategoryRecord { double(n), u"Category %1"_s.arg(n) };
    });
    ok = ok && writeRecords<SourceRecord>(dta, dbfiles::Member::Rcs, kSources, [](qint64 n) {
        SourceRecord r;
        r.SourceId = double(n);
        r.Name = u"Source %1"_s.arg(n);
        r.Classification = u"1"_s;
        return r;
    });
    // A category tree as the categoriser makes it.
    QStringList tree;
    for (int c = 1; c <= kCategories; ++c) {
        tree.append(u"<Category %1>"_s.arg(c));
        tree.append(u"word%1"_s.arg(c + 1));
    }
    return ok && textfile::writeSystemLines(dbfiles::memberPath(dta, dbfiles::Member::Ctg), tree);
}

} // namespace

int main(int argc, char **argv)
{
    bench::BenchApplication bench(argc, argv);
    QApplication &app = bench.app();
    const QStringList args = app.arguments();
    const bool sized = args.size() > 3;
    const qint64 documents = sized ? args[1].toLongLong() : 25000;
    const qint64 hits = sized ? qMin(args[2].toLongLong(), documents) : 20000;
    const qint64 keywords = sized ? args[3].toLongLong() : 50000;
    const int runs = args.size() > 4 ? qMax(1, args[4].toInt()) : 5;

    const QString folder = bench.home() + u"/Databases/Bench"_s;
    QDir().mkpath(folder);
    const QString dta = folder + u"/Bench.dta"_s;
    if (!writeDatabase(dta, documents, hits, keywords)) {
        std::fprintf(stderr, "cannot write the database\n");
        return 1;
    }
    std::printf("database: %lld documents, \"the\" in %lld, %lld other keywords\n", static_cast<long long>(documents),
        static_cast<long long>(hits), static_cast<long long>(keywords));

    AppState &state = appState();
    language::applyToState(language::builtInEnglish(), state);
    mainMdl::InitFixedTables(state);
    frmMain window;
    // The boxes as the program's start fills them.
    if (window.cmbSort->count() == 0)
        window.cmbSort->addItems({ u"Relevance"_s, u"Category"_s, u"Source"_s, u"Size"_s, u"Date"_s, u"Name"_s });
    if (window.cmbShow->count() == 0)
        window.cmbShow->addItems({ u"Keywords"_s, u"Names"_s, u"Categories"_s });
    window.cmbShow->setCurrentIndex(0);
    window.show();
    QCoreApplication::processEvents();
    state.CreatePath = dta;
    state.NewDatabaseReady = true;
    state.UseMorphology = false;
    state.MaxResults = -1;
    window.itmOpen_Click();
    QCoreApplication::processEvents();
    std::printf("keyword panel: %d keywords\n", window.lstKey->count());

    // A timer that fires at every turn of the event loop: the gaps between its
    // ticks are the times the window could not answer.
    QElapsedTimer since;
    since.start();
    qint64 lastTick = 0;
    qint64 longestGap = 0;
    bool watching = false;
    QTimer ticks;
    ticks.setInterval(0);
    QObject::connect(&ticks, &QTimer::timeout, &window, [&] {
        const qint64 now = since.nsecsElapsed();
        if (watching)
            longestGap = std::max(longestGap, now - lastTick);
        lastTick = now;
    });
    ticks.start();

    QList<double> gaps;
    QList<double> totals;
    bool whole = true;
    for (int run = 1; run <= runs; ++run) {
        window.cmbSearch->lineEdit()->clear();
        window.cmbSearch->setFocus();
        QTest::keyClicks(window.cmbSearch, u"the"_s);
        QCoreApplication::processEvents();
        longestGap = 0;
        lastTick = since.nsecsElapsed();
        watching = true;
        QElapsedTimer clock;
        clock.start();
        QTest::keyClick(window.cmbSearch, Qt::Key_Return);
        // The list may go on filling after the key's handler returns.
        while (window.ListView1->topLevelItemCount() < hits || state.SearchRunning) {
            if (clock.elapsed() > 60'000)
                break;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        const qint64 totalNs = clock.nsecsElapsed();
        // The gap that the last turn closes.
        longestGap = std::max(longestGap, since.nsecsElapsed() - lastTick);
        watching = false;
        const int rows = window.ListView1->topLevelItemCount();
        whole = whole && rows == hits;
        gaps.append(double(longestGap) / 1e6);
        totals.append(double(totalNs) / 1e6);
        std::printf("run %d: %d rows in %.1f ms; longest time without answering events: %.1f ms\n", run, rows,
            totals.last(), gaps.last());
    }
    std::printf("longest time without answering events: best %.1f ms, worst %.1f ms; search: best %.1f ms, worst %.1f "
                "ms\n",
        *std::min_element(gaps.begin(), gaps.end()), *std::max_element(gaps.begin(), gaps.end()),
        *std::min_element(totals.begin(), totals.end()), *std::max_element(totals.begin(), totals.end()));
    return whole ? 0 : 1;
}
