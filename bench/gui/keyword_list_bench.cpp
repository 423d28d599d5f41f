// Opening a database of 60,000 and one of 150,000 keywords with the keyword panel's Show "All": when its rows show.
//
//   keyword_list_bench [KEYWORDS...]
//
// For each size, generates a database of that many keywords in a temporary
// folder (made-up words of two to five syllables, every fifth a name with a
// capital), opens it in a new main window as a build hands it over, the panel
// set to Show "All", and prints:
// - the time until the keyword list first holds rows, and until the screen
//   first shows them painted (read back after each paint of the list from
//   the window system's picture of the window, not the list's own drawing);
// - how many later paints left the list blank on the screen again, and from
//   when on its rows stayed there;
// - the time until both lists hold every keyword, until the open command
//   returned, and the processor time it took;
// - the longest stretch during which the window did not answer events (the
//   longest gap between the ticks of a timer that fires at every turn of the
//   event loop).
// It runs on the offscreen platform unless QT_QPA_PLATFORM names another.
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
#include "search/keyword_fill.h"
#include "shell/main_window.h"

#include "bench_application.h"
#include "generated_records.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QListWidget>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>

using namespace qiv;
using qiv::bench::writeRecords;
using namespace Qt::StringLiterals;

namespace {

constexpr qint64 kDocuments = 1000;

// Keyword k: its number's digits in base 32 read as syllables, so that the
// words differ in length and letters as a language's do.
QString generatedWord(qint64 k)
{
    static const char *const kSyllables[]
        = { "ka", "ro", "min", "te", "sul", "ar", "vo", "len", "di", "pha", "gre", "on", "bu", "wi", "stel", "na", "mo",
              "ques", "li", "tor", "e", "zan", "pi", "cor", "u", "fle", "dom", "is", "ha", "brin", "ge", "tas" };
    QString word;
    qint64 n = k * 7919 + 33; // at least two syllables
    while (n > 0) {
        word += QLatin1StringView(kSyllables[n % 32]);
        n /= 32;
    }
    if (k % 5 == 0)
        word[0] = word[0].toUpper();
    return word.left(20);
}

bool writeDatabase(const QString &dta, qint64 keywords)
{
    bool ok = writeRecords<PathRecord>(dta, dbfiles::Member::Pth, kDocuments, [](qint64 n) {
        return PathRecord { double(n), u"/home/user/Documents/archive/document%1.txt"_s.arg(n) };
    });
    // Keyword k's one posting is record k.
    ok = ok && writeRecords<WordRecord>(dta, dbfiles::Member::Wrd, keywords, [](qint64 k) {
        return WordRecord { double(k), generatedWord(k), double(k) };
    });
    ok = ok && writeRecords<PostingRecord>(dta, dbfiles::Member::Dta, keywords, [](qint64 k) {
        return PostingRecord { double(k), 1, double(k % kDocuments + 1), 0, -1 };
    });
    ok = ok && writeRecords<DocumentInfoRecord>(dta, dbfiles::Member::Dnf, kDocuments, [](qint64 n) {
        DocumentInfoRecord r;
        r.DocumentNumber = double(n);
        r.Classification = u"1"_s;
        r.Keywords = generatedWord(n) + u'|';
        r.KeywordCounts = u"1|"_s;
        return r;
    });
    ok = ok && writeRecords<CategoryRecord>(dta, dbfiles::Member::Dtg, 1, [](qint64 n) {
        return CategoryRecord { double(n), u"Category %1"_s.arg(n) };
    });
    ok = ok && writeRecords<SourceRecord>(dta, dbfiles::Member::Rcs, 1, [](qint64 n) {
        SourceRecord r;
        r.SourceId = double(n);
        r.Name = u"Source %1"_s.arg(n);
        r.Classification = u"1"_s;
        return r;
    });
    return ok
        && textfile::writeSystemLines(
            dbfiles::memberPath(dta, dbfiles::Member::Ctg), { u"<Category 1>"_s, generatedWord(1) });
}

// Whether the window system's picture of the list shows more than its empty
// background (the colour of its bottom right corner) in the first row's band.
bool showsRows(const QListWidget *list)
{
    const QWidget *viewport = list->viewport();
    const QWidget *window = viewport->window();
    const QPoint at = viewport->mapTo(window, QPoint(0, 0));
    const int band = qMin(viewport->height(), list->fontMetrics().height());
    const QImage image = viewport->screen()
                             ->grabWindow(window->winId(), at.x(), at.y(), viewport->width(), viewport->height())
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
    if (image.isNull() || band <= 0)
        return false;
    const QRgb background = image.pixel(image.width() - 1, image.height() - 1);
    int inked = 0;
    for (int y = 0; y < band; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            inked += line[x] != background;
    }
    return inked > 10;
}

double processorSeconds()
{
    return double(std::clock()) / CLOCKS_PER_SEC;
}

// Notes each paint of the list, so that the screen is read once after it.
class PaintSeen : public QObject {
public:
    bool painted = false;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

// Opens a database of `keywords` keywords; false when the lists did not end whole.
bool run(const QString &root, qint64 keywords)
{
    const QString folder = root + u"/Databases/Words%1"_s.arg(keywords);
    QDir().mkpath(folder);
    const QString dta = folder + u"/Words.dta"_s;
    if (!writeDatabase(dta, keywords)) {
        std::fprintf(stderr, "cannot write the database\n");
        return false;
    }
    int expectedKeywords = 0;
    int expectedNames = 0;
    for (qint64 k = 1; k <= keywords; ++k) {
        const search::PanelList list = search::PanelListOf(search::PanelKeyword(generatedWord(k)));
        expectedKeywords += list == search::PanelList::Keywords;
        expectedNames += list == search::PanelList::Names;
    }

    frmMain window;
    window.cmbShow->clear();
    window.cmbShow->addItems({ u"All"_s, u"Only Names"_s, u"Categorized"_s });
    window.cmbShow->setCurrentIndex(0);
    window.show();
    QCoreApplication::processEvents();
    QListWidget *const list = window.lstKey;
    if (!list->isVisible() || list->count() != 0 || showsRows(list)) {
        std::fprintf(stderr, "the keyword list is not shown empty before the open\n");
        return false;
    }

    QElapsedTimer clock;
    qint64 firstRowsNs = -1;
    qint64 firstPaintedNs = -1;
    qint64 shownForGoodNs = -1;
    int blankPaints = 0;
    int paints = 0;
    qint64 wholeNs = -1;
    qint64 lastTick = 0;
    qint64 longestGap = 0;
    PaintSeen paintSeen;
    list->viewport()->installEventFilter(&paintSeen);
    const auto look = [&] {
        const qint64 now = clock.nsecsElapsed();
        if (firstRowsNs < 0 && list->count() > 0)
            firstRowsNs = now;
        if (wholeNs < 0 && list->count() == expectedKeywords && window.lstNames->count() == expectedNames)
            wholeNs = now;
        if (!paintSeen.painted)
            return;
        paintSeen.painted = false;
        ++paints;
        const bool shown = showsRows(list);
        if (shown && firstPaintedNs < 0)
            firstPaintedNs = now;
        if (shown && shownForGoodNs < 0)
            shownForGoodNs = now;
        if (!shown && firstPaintedNs >= 0) {
            // Blank again after rows had shown.
            ++blankPaints;
            shownForGoodNs = -1;
        }
    };
    QTimer ticks;
    ticks.setInterval(0);
    QObject::connect(&ticks, &QTimer::timeout, &window, [&] {
        const qint64 now = clock.nsecsElapsed();
        longestGap = std::max(longestGap, now - lastTick);
        look();
        // The screen's reading is the benchmark's time, not the window's.
        lastTick = clock.nsecsElapsed();
    });

    AppState &state = appState();
    state.CreatePath = dta;
    state.NewDatabaseReady = true;
    const double processorBefore = processorSeconds();
    ticks.start();
    clock.start();
    window.itmOpen_Click();
    const qint64 openNs = clock.nsecsElapsed();
    const double processor = processorSeconds() - processorBefore;
    longestGap = std::max(longestGap, openNs - lastTick);
    look();
    // The paints after the last additions.
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 200 || (shownForGoodNs < 0 && settle.elapsed() < 10'000))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    ticks.stop();
    list->viewport()->removeEventFilter(&paintSeen);

    const auto ms = [](qint64 ns) { return ns < 0 ? -1.0 : double(ns) / 1e6; };
    std::printf("%lld keywords (%d in All, %d in Only Names):\n", static_cast<long long>(keywords), expectedKeywords,
        expectedNames);
    std::printf("  first rows in the list: %.1f ms; first rows painted on the screen: %.1f ms\n", ms(firstRowsNs),
        ms(firstPaintedNs));
    std::printf("  painted blank again after that: %d of %d paints; rows on the screen for good from %.1f ms\n",
        blankPaints, paints, ms(shownForGoodNs));
    std::printf("  lists whole: %.1f ms; open command returned: %.1f ms; processor: %.2f s\n", ms(wholeNs), ms(openNs),
        processor);
    std::printf("  longest time without answering events: %.1f ms\n", ms(longestGap));
    std::fflush(stdout);
    return wholeNs >= 0;
}

} // namespace

int main(int argc, char **argv)
{
    bench::BenchApplication bench(argc, argv);
    QApplication &app = bench.app();
    QList<qint64> sizes;
    for (const QString &arg : app.arguments().mid(1))
        sizes.append(arg.toLongLong());
    if (sizes.isEmpty())
        sizes = { 60000, 150000 };

    AppState &state = appState();
    language::applyToState(language::builtInEnglish(), state);
    mainMdl::InitFixedTables(state);
    // The expert mode, as a start that asked it leaves it: no mode chooser.
    state.UseMode = u"A"_s;
    bool whole = true;
    for (const qint64 keywords : sizes)
        whole = run(bench.home(), keywords) && whole;
    return whole ? 0 : 1;
}
