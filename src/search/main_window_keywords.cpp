// The keyword panel's lists filled from the word file in steps, resumable and stoppable from the view box.
#include "shell/main_window.h"

#include "database/app_state.h"
#include "search/keyword_fill.h"
#include "search/search_steps.h"
#include "shell/message.h"

#include <QListWidget>
#include <QPointer>
#include <QScopeGuard>

#include <optional>

namespace qiv {

namespace {

// Records read between two looks at the window's events: the window stays
// responsive without paying for an event round per keyword.
constexpr int kRecordsPerStep = 256;

bool g_fillRunning = false;

} // namespace

void frmMain::GetKeywords()
{
    // A second fill started from an event of the first does nothing; the first goes on.
    if (g_fillRunning)
        return;
    AppState &state = appState();
    state.KeywordFillStop = false;
    std::optional<search::KeywordFillJob> resumed;
    resumed.emplace(state.LoadedDatabasePath, qint64(state.KeywordListRecord), state.KeywordListIdentity);
    if (resumed->status().code() == Status::Code::Stale) {
        // Another program replaced the word file since the lists were begun:
        // they are read again, whole, from the new one.
        lstKey->clear();
        lstNames->clear();
        state.KeywordListRecord = 0;
        resumed.emplace(state.LoadedDatabasePath, 0, DatabaseIdentity {});
    }
    search::KeywordFillJob &job = *resumed;
    state.KeywordListIdentity = job.identity();
    g_fillRunning = true;
    const auto done = qScopeGuard([] { g_fillRunning = false; });
    const QPointer<frmMain> alive(this);

    QStringList keywords;
    QStringList names;
    const auto flush = [&] {
        lstKey->addItems(keywords);
        lstNames->addItems(names);
        keywords.clear();
        names.clear();
    };
    QString word;
    search::PanelList list = search::PanelList::None;
    int read = 0;
    while (job.step(&word, &list)) {
        state.KeywordListRecord = double(job.lastRecord());
        if (list == search::PanelList::Keywords)
            keywords.append(word);
        else if (list == search::PanelList::Names)
            names.append(word);
        if (++read % kRecordsPerStep != 0)
            continue;
        flush();
        if (!search::letEventsRun(alive))
            return;
        if (state.KeywordFillStop)
            break;
    }
    flush();
    // Words that could not be read are said, never left out without a word.
    if (!job.status())
        Message::ShowDatabaseError(job.status());
}

} // namespace qiv
