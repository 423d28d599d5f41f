// The main window's deep search: every document's text scanned for the search box's words, one document per step.
#include "shell/main_window.h"

#include "controls/block_progress_bar.h"
#include "controls/style_button.h"
#include "database/app_state.h"
#include "database/deep_search.h"
#include "platform/vb.h"
#include "search/result_fill.h"
#include "search/result_items.h"
#include "search/search_query.h"
#include "search/search_steps.h"
#include "shell/message.h"
#include "shell/program_end.h"
#include "text_engine/string_helpers.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QPointer>
#include <QTextEdit>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace qiv {

namespace {

constexpr int kAnswerNo = 4;

// The user is leaving the program: the scan stops at its next document.
bool leaving()
{
    return program::ending() || appState().ExitConfirmed;
}

} // namespace

void frmMain::cmdDeep_Click()
{
    AppState &state = appState();
    const QString boxText = cmbSearch->currentText();
    if (vb::Trim(boxText).isEmpty() || state.SearchRunning)
        return;
    if (state.LoadedDatabasePath.isEmpty()) {
        Message::ShowMessage(
            u"Please load database. "_s, 4, 3, QString(), 0, 0, u"Database"_s, u"No Database Loaded"_s, 0, 1);
        return;
    }
    const QPointer<frmMain> alive(this);
    if (vb::Trim(boxText).size() < 3) {
        const int answer = Message::ShowMessage(u"Keyword too small, try anyway? \r\n\r\n\r\n"_s
                + u"Note that the search operation might take a few minutes."_s,
            6, 3, QString(), 0, 0, u"Search"_s, u"Search Keyword"_s, 0, 1);
        // Events ran while the question was open: another search may have begun.
        if (answer == kAnswerNo || !alive || state.SearchRunning)
            return;
    }

    const QString db = state.LoadedDatabasePath;
    const QString keyword = search::CleanDeepKeyword(boxText);
    // The deep search keeps only what the lookups would let through.
    DeepSearchJob job(db, keyword, state, searchFilterOf(state));
    pgDeep->setMax(qint32(qMin<qint64>(job.documentCount(), std::numeric_limits<qint32>::max())));
    pgDeep->show();
    lblDoc->clear();
    lblDoc->setTextColor(Qt::black);
    lblDoc->setPlainText(u"Searching Deep In Database, "_s + state.InterfaceText.value(212) + u"..."_s);
    search::SetResultRows(ListView1, {});
    search::forgetClickedRow(*this);
    search::disableForDeepSearch(*this);
    state.SearchRunning = true;
    if (!search::letEventsRun(alive)) {
        state.SearchRunning = false;
        return;
    }

    state.SearchKeyword = keyword;
    state.HighlightWord = keyword;
    job.setProgress([alive](qint64 n) {
        if (alive)
            alive->pgDeep->setValue(qint32(qMin<qint64>(n, std::numeric_limits<qint32>::max())));
    });
    // A download or a conversion under way keeps the window alive and ends
    // when the user leaves.
    job.setKeepWaiting([] {
        QCoreApplication::processEvents();
        return !leaving();
    });
    while (job.step()) {
        if (!search::letEventsRun(alive)) {
            state.SearchRunning = false;
            return;
        }
        if (leaving())
            job.stop();
    }
    // The last document's read lets events run too.
    if (!alive) {
        state.SearchRunning = false;
        return;
    }
    // The caption once the scan is over, whatever it found: the one a
    // keyword search asked for meanwhile waits no more.
    const QString caption = u"Qiv V3- ["_s + mdlStrings::GetFileName(db) + u"]"_s;
    // A database that cannot be read is said, never shown as no hits nor as
    // a part of them; the line no longer says to wait. The box comes last:
    // nothing is touched after it.
    const auto unreadable = [&](const Status &why) {
        search::SetResultRows(ListView1, {});
        state.SearchHitList.clear();
        state.ResultList.clear();
        lblDoc->clear();
        setWindowTitle(caption);
        pgDeep->hide();
        search::enableAfterDeepSearch(*this);
        state.SearchRunning = false;
        Message::ShowDatabaseError(why);
    };
    if (!job.status())
        return unreadable(job.status());

    state.SearchHitList = job.hitList();
    state.ResultList = search::ResultListText(job.hits());
    // The rows are of the database as the scan found it, and read only while
    // it still is.
    state.ResultListIdentity = job.identity();
    search::ResultRowReader reader(db, job.identity(), state.InterfaceText.value(313));
    search::SetResultRows(ListView1, {});
    const int sortIndex = cmbSort->currentIndex();
    search::ResultFill fill(ListView1, reader, job.hits(), search::ResultOrder::Relevance);
    if (!fill.run(this)) {
        state.SearchRunning = false;
        return;
    }
    if (!fill.status())
        return unreadable(fill.status());
    if (!fill.whole()) {
        // A keyword search asked for meanwhile replaces this one; another
        // command that took the list has the window as it left it.
        state.SearchRunning = false;
        pgDeep->hide();
        if (state.LoadedDatabasePath == db)
            search::enableAfterDeepSearch(*this);
        if (fill.stopped())
            cmdSearch_Click();
        return;
    }
    // A sort asked for while the list filled; its message box lets events run.
    if (cmbSort->currentIndex() != sortIndex)
        cmbSort_Click();
    if (!alive) {
        state.SearchRunning = false;
        return;
    }
    TVArticle->clear();
    setWindowTitle(caption);
    search::enableAfterDeepSearch(*this);
    pgDeep->setValue(1);
    pgDeep->hide();
    search::writeResultsLine(*this);
    state.SearchRunning = false;
    search::tellUnreadDocuments(job.unreadDocuments());
}

} // namespace qiv
