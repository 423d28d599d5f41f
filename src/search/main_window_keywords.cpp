// The keyword panel's lists filled from the word file in steps, resumable and stoppable from the view box.
#include "shell/main_window.h"

#include "database/app_state.h"
#include "search/keyword_fill.h"
#include "search/search_steps.h"
#include "shell/message.h"

#include <QElapsedTimer>
#include <QListWidget>
#include <QPointer>
#include <QScopeGuard>

#include <optional>

namespace qiv {

namespace {

// Records read between two looks at the window's events: the window stays
// responsive without paying for an event round per keyword.
constexpr int kRecordsPerStep = 256;
// The words read go to the lists at the first look, so that rows show at
// once; after that they wait for the time or the count below. Each addition
// lays out every row of the lists again, which at every look made the fill
// quadratic, and a list takes a word several times slower than the file
// gives it, so an addition is kept short enough for the events to run on.
constexpr qint64 kAddEveryMs = 50;
constexpr qsizetype kMostAddedAtOnce = 4096;

bool g_fillRunning = false;
// A fill asked for from an event of the running one: run when that one ends.
bool g_fillAskedAgain = false;
// Counts the lists' emptyings: a fill that sees it change while events ran
// read a word file the lists no longer show (another database, or none).
unsigned g_listsForgotten = 0;

// One fill from where the lists stand; false once the window is gone.
bool fillKeywordLists(frmMain &w)
{
    AppState &state = appState();
    state.KeywordFillStop = false;
    std::optional<search::KeywordFillJob> resumed;
    resumed.emplace(state.LoadedDatabasePath, qint64(state.KeywordListRecord), state.KeywordListIdentity);
    if (resumed->status().code() == Status::Code::Stale) {
        // Another program replaced the word file since the lists were begun:
        // they are read again, whole, from the new one.
        w.ForgetKeywords();
        resumed.emplace(state.LoadedDatabasePath, 0, DatabaseIdentity {});
    }
    search::KeywordFillJob &job = *resumed;
    state.KeywordListIdentity = job.identity();
    const unsigned forgotten = g_listsForgotten;
    const QPointer<frmMain> alive(&w);

    QStringList keywords;
    QStringList names;
    const auto addTo = [](QListWidget *view, QStringList *words) {
        if (words->isEmpty())
            return;
        view->addItems(*words);
        words->clear();
        // Laid out now, not on the view's own timer: the paint of the next
        // turn of the events comes before that timer, finds no rows laid
        // out and draws the list blank (at every turn, when words come at
        // every look, as they do from a slow disk).
        view->doItemsLayout();
    };
    QElapsedTimer sinceAdded;
    const auto flush = [&] {
        addTo(w.lstKey, &keywords);
        addTo(w.lstNames, &names);
        state.KeywordListRecord = double(job.lastRecord());
        sinceAdded.start();
    };
    QString word;
    search::PanelList list = search::PanelList::None;
    int read = 0;
    while (job.step(&word, &list)) {
        if (list == search::PanelList::Keywords)
            keywords.append(word);
        else if (list == search::PanelList::Names)
            names.append(word);
        if (++read % kRecordsPerStep != 0)
            continue;
        if (!sinceAdded.isValid() || sinceAdded.hasExpired(kAddEveryMs)
            || keywords.size() + names.size() >= kMostAddedAtOnce)
            flush();
        if (!search::letEventsRun(alive))
            return false;
        // What was read belongs to lists no longer shown.
        if (g_listsForgotten != forgotten)
            return true;
        if (state.KeywordFillStop)
            break;
    }
    flush();
    // Words that could not be read are said, never left out without a word.
    if (!job.status())
        Message::ShowDatabaseError(job.status());
    return !alive.isNull();
}

} // namespace

void frmMain::ForgetKeywords()
{
    lstKey->clear();
    lstNames->clear();
    appState().KeywordListRecord = 0;
    ++g_listsForgotten;
}

void frmMain::GetKeywords()
{
    if (g_fillRunning) {
        g_fillAskedAgain = true;
        return;
    }
    g_fillRunning = true;
    const auto done = qScopeGuard([] { g_fillRunning = false; });
    for (;;) {
        g_fillAskedAgain = false;
        // A fill asked for meanwhile goes on from where this one ended: past
        // a stop (Categorized, then All again), or anew after the lists were
        // emptied for another database.
        if (!fillKeywordLists(*this) || !g_fillAskedAgain)
            return;
    }
}

} // namespace qiv
