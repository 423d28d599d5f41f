// Opening a database of 20,000 documents and 100,000 keywords in the main window and listing all its documents.
//
//   open_database_bench [DOCUMENTS KEYWORDS]
//
// Generates the database in a temporary folder, opens it as a build hands it
// over, lists every document, and prints the times and the longest stretch
// during which the window did not answer events.
#include "database/category_record.h"
#include "database/document_info_record.h"
#include "database/member_files.h"
#include "database/path_record.h"
#include "database/posting_record.h"
#include "database/source_record.h"
#include "database/word_record.h"
#include "database/app_state.h"
#include "platform/text_file.h"
#include "shell/main_window.h"

#include "bench_application.h"
#include "generated_records.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <cstdio>

using namespace qiv;
using qiv::bench::writeRecords;
using namespace Qt::StringLiterals;

namespace {

constexpr int kCategories = 100;
constexpr int kSources = 50;

QString keyword(qint64 k)
{
    return u"kw%1"_s.arg(k);
}

// Every keyword has two postings, in two documents spread over the database.
bool writeDatabase(const QString &dta, qint64 documents, qint64 keywords)
{
    // Maps keyword k to a document from 1 to documents: its first posting uses the multiplier 7
    // and its second uses 13. With 20,000 documents, k = 3000 gives 21000 % 20000 + 1 = 1001 and
    // 39000 % 20000 + 1 = 19001.
    const auto documentOf = [documents](qint64 k, int which) { return (k * (which ? 13 : 7)) % documents + 1; };
    // Spreads the paths over 97 folders by n % 97, so folder and document number vary
    // independently.
    bool ok = writeRecords<PathRecord>(dta, dbfiles::Member::Pth, documents, [](qint64 n) {
        return PathRecord { double(n), u"/home/user/Documents/archive/folder%1/document%2.txt"_s.arg(n % 97).arg(n) };
    });
    // The third field is the number of the keyword's first posting: keyword k owns postings 2k - 1
    // and 2k, so keyword 5 starts at posting 9.
    ok = ok && writeRecords<WordRecord>(dta, dbfiles::Member::Wrd, keywords, [](qint64 k) {
        return WordRecord { double(k), keyword(k), double(2 * k - 1) };
    });
    // Postings come in pairs: p = 9 and p = 10 both give k = 5. The odd one links to p + 1. The
    // even one ends the chain with 0 and the flag -1.
    ok = ok && writeRecords<PostingRecord>(dta, dbfiles::Member::Dta, 2 * keywords, [&](qint64 p) {
        const qint64 k = (p + 1) / 2;
        const bool last = p % 2 == 0;
        return PostingRecord { double(k), 1, double(documentOf(k, last)), last ? 0 : double(p + 1),
            qint16(last ? -1 : 0) };
    });
    // Source ids run 0 to 50 and category ids 0 to 100 by remainder, so every 51st and every 101st
    // document gets id 0. Dates take 3,000 values from 36526 upward.
    ok = ok && writeRecords<DocumentInfoRecord>(dta, dbfiles::Member::Dnf, documents, [&](qint64 n) {
        DocumentInfoRecord r;
        r.DocumentNumber = double(n);
        r.SourceId = double(n % (kSources + 1));
        r.CategoryId = double(n % (kCategories + 1));
        r.DocumentDate = 36526 + double(n % 3000);
        r.Classification = u"1"_s;
        // The keyword list and its counts are both pipe-terminated and in step: each of the two
        // keywords has a count of 1.
        r.Keywords = keyword(n) + u'|' + keyword(n + 1) + u'|';
        r.KeywordCounts = u"1|1|"_s;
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
    // A tree as the categoriser makes it: categories, their subcategories, and keywords under both.
    QStringList tree;
    // Each category contributes one line, 10 keywords, and 5 subcategory lines with 10 keywords
    // each, which is 66 lines. The 100 categories give 6,600 lines, and the highest keyword is
    // kw100049.
    for (int c = 1; c <= kCategories; ++c) {
        tree.append(u"<Category %1>"_s.arg(c));
        for (int k = 0; k < 10; ++k)
            tree.append(keyword(c * 100 + k));
        for (int s = 0; s < 5; ++s) {
            tree.append(u"<<Sub %1 %2>>"_s.arg(c).arg(s));
            for (int k = 0; k < 10; ++k)
                tree.append(keyword(c * 1000 + s * 10 + k));
        }
    }
    return ok && textfile::writeSystemLines(dbfiles::memberPath(dta, dbfiles::Member::Ctg), tree);
}

} // namespace

int main(int argc, char **argv)
{
    bench::BenchApplication bench(argc, argv);
    QApplication &app = bench.app();
    const QStringList args = app.arguments();
    // Both counts must be given together, since args[0] is the program. A count that does not
    // parse becomes 0.
    const qint64 documents = args.size() > 2 ? args[1].toLongLong() : 20000;
    const qint64 keywords = args.size() > 2 ? args[2].toLongLong() : 100000;

    const QString folder = bench.home() + u"/Databases/Bench"_s;
    QDir().mkpath(folder);
    const QString dta = folder + u"/Bench.dta"_s;
    QElapsedTimer clock;
    clock.start();
    if (!writeDatabase(dta, documents, keywords)) {
        std::fprintf(stderr, "cannot write the database\n");
        return 1;
    }
    std::printf("database: %lld documents, %lld keywords, written in %lld ms\n", static_cast<long long>(documents),
        static_cast<long long>(keywords), static_cast<long long>(clock.elapsed()));

    // One pass of events puts the window on screen before anything is timed.
    frmMain window;
    window.show();
    QCoreApplication::processEvents();

    // A timer that fires at every turn of the event loop: the gaps between its
    // ticks are the times the window could not answer.
    QElapsedTimer since;
    qint64 lastTick = 0;
    qint64 longestGap = 0;
    // Gates the tick handler so that ticks outside the listing set lastTick without recording a
    // gap.
    bool watching = false;
    QTimer ticks;
    // An interval of 0 makes the timer fire at every turn of the event loop.
    ticks.setInterval(0);
    QObject::connect(&ticks, &QTimer::timeout, &window, [&] {
        const qint64 now = since.nsecsElapsed();
        if (watching)
            longestGap = std::max(longestGap, now - lastTick);
        lastTick = now;
    });

    AppState &state = appState();
    // Opening reads these two fields of the shared state, so they must be set before
    // itmOpen_Click.
    state.CreatePath = dta;
    state.NewDatabaseReady = true;
    clock.restart();
    // The open is timed while the tick timer is stopped, so it adds nothing to longestGap.
    window.itmOpen_Click();
    const qint64 openMs = clock.elapsed();

    ticks.start();
    // Both timers start together with lastTick at 0, so the first gap is measured from the start
    // of the listing.
    since.start();
    watching = true;
    clock.restart();
    // A tick can only fire while the listing turns the event loop itself.
    window.itmViewAll_Click();
    const qint64 listMs = clock.elapsed();
    watching = false;
    ticks.stop();

    std::printf(
        "open: %lld ms (%d top categories)\n", static_cast<long long>(openMs), window.TreeView2->topLevelItemCount());
    std::printf("list all documents: %lld ms (%d rows)\n", static_cast<long long>(listMs),
        window.ListView1->topLevelItemCount());
    std::printf("open and list: %lld ms\n", static_cast<long long>(openMs + listMs));
    std::printf("longest time without answering events while listing: %.1f ms\n", double(longestGap) / 1e6);
    // Succeeds only if every generated document became a row.
    return window.ListView1->topLevelItemCount() == documents ? 0 : 1;
}
