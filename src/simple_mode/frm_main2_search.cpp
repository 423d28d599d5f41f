// The simple search window's search: the query cleaned, the lookup, and the rows with source, category and date.
#include "simple_mode/frm_main2.h"

#include "controls/style_button.h"
#include "database/app_state.h"
#include "database/boolean_search.h"
#include "database/document_kind.h"
#include "database/member_files.h"
#include "database/search_filter.h"
#include "database/word_lookup.h"
#include "platform/vb.h"
#include "search/frm_results_to_show.h"
#include "search/result_items.h"
#include "search/result_opening.h"
#include "search/result_rows.h"
#include "search/search_query.h"
#include "search/search_steps.h"
#include "shell/dialog_wait.h"
#include "shell/message.h"
#include "shell/window_registry.h"
#include "simple_mode/modal_dialog.h"
#include "summaries/frm_keyword.h"
#include "text_engine/string_helpers.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace qiv {

namespace {

// The first of the database's .dta, .pth and .wrd files that is missing, or "".
// A folder that cannot be listed is left to the lookup, which says why.
QString firstMissingMember(const QString &db)
{
    dbfiles::settleWhenFree(db);
    const Result<dbfiles::FoundMembers> found = dbfiles::findMembers(db);
    if (!found)
        return {};
    for (const dbfiles::Member member : { dbfiles::Member::Dta, dbfiles::Member::Pth, dbfiles::Member::Wrd })
        if (!found.value().has(member))
            return dbfiles::memberPath(db, member);
    return {};
}

} // namespace

QString frmMain2::searchCaption(const QString &keyword, bool retrieving) const
{
    return u"Search Database - ["_s + mdlStrings::GetFileName(appState().LoadedDatabasePath) + u"] - [Search: \""_s
        + keyword + u"\"]"_s + (retrieving ? u" - Retrieving..."_s : QString());
}

void frmMain2::setSearchCommandsEnabled(bool enabled)
{
    for (StyleButton *b : { cmdSearch, cmdFilters, cmdResLimit })
        b->setEnabled(enabled);
}

void frmMain2::endSearch()
{
    AppState &state = appState();
    state.SearchRunning = false;
    setSearchCommandsEnabled(true);
    state.SearchEntered = false;
    // Marked only: a click fills the pane.
    search::SelectResult(ListView1, 0);
    setWindowTitle(searchCaption(state.SearchKeyword, false));
}

void frmMain2::cmdSearch_Click()
{
    if (vb::Trim(cmbSearch->currentText()).isEmpty())
        return;
    QPointer<frmMain2> self(this);
    if (!windows::letEventsRun(self))
        return;
    AppState &state = appState();
    if (state.SearchEntered)
        return;
    state.SearchEntered = true;
    // Gone while events ran: the shared guards must not stay up.
    const auto abandon = [&state](bool running) {
        if (running)
            state.SearchRunning = false;
        state.SearchEntered = false;
    };
    setSearchCommandsEnabled(false);
    for (int k = 0; k < 18; ++k) {
        lblTopics[k]->clear();
        lblTopics[k]->setEnabled(false);
    }
    TVArticle->clear();
    if (!windows::letEventsRun(self))
        return abandon(false);
    windows::unload<frmKeyword>();
    // The pane is empty now: the first click on any row fills it again.
    state.LastClickedItem = 0;
    if (state.SearchRunning) {
        // Another window's search is filling its results and reads the
        // shared query and chain meanwhile: this one gives way and leaves
        // them, and that search's guard, alone; the caption says which
        // query waits.
        setWindowTitle(searchCaption(search::CleanSearchKeyword(cmbSearch->currentText()), true));
        setSearchCommandsEnabled(true);
        state.SearchEntered = false;
        return;
    }
    state.ConnectionChain.clear();
    state.SearchKeyword = search::CleanSearchKeyword(cmbSearch->currentText());
    setWindowTitle(searchCaption(state.SearchKeyword, true));
    state.SearchRunning = true;
    ListView1->clear();
    m_rowsDatabase = state.LoadedDatabasePath;
    m_rowsIdentity = {};
    const QString typed = cmbSearch->currentText();
    // Emptied while events ran: the search ends as every other does.
    if (vb::Trim(typed).isEmpty()) {
        endSearch();
        return;
    }
    ListView1->setSortingEnabled(false);
    cmbSearch->addItem(typed);
    cmbSearch->setEditText(typed);

    // A search that ends in a box is over while the box says why.
    const auto notRetrieving = [this, &state] { setWindowTitle(searchCaption(state.SearchKeyword, false)); };
    const QString db = state.LoadedDatabasePath;
    if (db.isEmpty()) {
        notRetrieving();
        search::tellNoDatabase();
        if (self)
            endSearch();
        return self ? void() : abandon(true);
    }
    if (const QString missing = firstMissingMember(db); !missing.isEmpty()) {
        notRetrieving();
        Message::ShowMessage(u"File: "_s + missing + u" Not Found"_s, 4, 3, QString(), 0, 0, u"Database Error"_s,
            u"Database Error"_s, 0, 1, -1, -1);
        if (self)
            endSearch();
        return self ? void() : abandon(true);
    }
    if (!windows::letEventsRun(self))
        return abandon(true);

    // Several words, however they were joined, must all be there; one word
    // is looked up alone, whatever the word-family option says.
    const SearchFilter filter = searchFilterOf(state);
    // Taken before the hits are read: once the database is replaced, the
    // rows' records are no longer read by their numbers. One that cannot be
    // taken is said as the lookup's failure would be.
    const Result<DatabaseIdentity> listing = DatabaseIdentity::of(db);
    m_rowsIdentity = listing.valueOr({});
    Status failure = listing.status();
    bool cut = false;
    const QList<WordHit> hits = !failure ? QList<WordHit>()
        : search::ChooseBranch(state.SearchKeyword, false) == search::SearchBranch::SeveralWords
        ? booleanSearchHits(db, state.SearchKeyword, filter, state.MaxResults, &failure, &cut)
        : lookupWordHits(db, state.SearchKeyword, filter, state.MaxResults, &failure, &cut);
    search::ResultRowReader reader(db, m_rowsIdentity, u"Unknown"_s);
    const QList<search::ResultRow> rows = failure ? reader.rows(hits) : QList<search::ResultRow>();
    if (failure && !reader.status())
        failure = reader.status();
    // A database that cannot be read is said, never shown as no hits nor
    // as a part of them.
    if (!failure) {
        notRetrieving();
        Message::ShowDatabaseError(failure, 1);
        if (self)
            endSearch();
        return self ? void() : abandon(true);
    }
    state.SearchHitList = hitListText(hits);
    state.ResultList = search::ResultListText(hits);
    search::SetResultRows(ListView1, rows);
    endSearch();
    setWindowTitle(windowTitle() + search::cutCaption(cut, ListView1->topLevelItemCount()));
}

void frmMain2::ListView1_DblClick()
{
    QTreeWidgetItem *row = search::SelectedResult(ListView1);
    if (!row)
        return;
    const QString path = row->text(0);
    if (!mainMdl::IsWebAddress(path) && !QFileInfo::exists(path)) {
        Message::ShowMessage(u"File: "_s + path + u" Not Found"_s, 4, 3, QString(), 0, 0, u"Filename Error"_s,
            u"File Not Found"_s, 0, 1, -1, -1);
        return;
    }
    search::openWithItsProgram(path);
}

void frmMain2::cmdResLimit_Click()
{
    simple::showModal<frmResultsToShow>();
}

} // namespace qiv
