// Opening, summarising and citing the selected result.
#include "shell/main_window.h"

#include "controls/style_button.h"
#include "database/app_state.h"
#include "database/document_kind.h"
#include "platform/vb.h"
#include "search/related_words.h"
#include "search/result_items.h"
#include "search/result_opening.h"
#include "search/search_steps.h"
#include "shell/main_menu_state.h"
#include "shell/message.h"
#include "shell/window_registry.h"
#include "summaries/frm_keyword.h"
#include "summaries/frm_summary.h"
#include "text_engine/string_helpers.h"

#include <QAction>
#include <QFileInfo>
#include <QPointer>
#include <QScrollBar>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace qiv {

namespace {

// The path of the row the command acts on: the selected one, or the only
// row when the list holds exactly one (which is then selected).
std::optional<QString> targetPath(QTreeWidget *list)
{
    // With exactly one row, that row is selected first, so commands act on it without a click.
    if (list->topLevelItemCount() == 1)
        search::SelectResult(list, 0);
    const QTreeWidgetItem *item = search::SelectedResult(list);
    if (!item)
        return std::nullopt;
    return item->text(0);
}

bool isFile(const QString &path)
{
    // An empty path is rejected before QFileInfo is asked, and only an existing regular file
    // counts, not a folder.
    return !path.isEmpty() && QFileInfo(path).isFile();
}

// A web page has no file to summarise or cite: it opens in the browser.
bool isWebResult(const QString &path)
{
    return mainMdl::IsWebAddress(path) || path.startsWith(u"http"_s);
}

void tellOpenNeedsDatabase()
{
    // The message language follows the itmEnglish menu check: English text when it is checked, the
    // Hebrew text otherwise.
    if (windows::isMenuItemChecked(u"itmEnglish"_s))
        Message::ShowMessage(
            u"Please Load Database!"_s, 4, 3, QString(), 0, 0, u"Database"_s, u"No Database Loaded"_s, 0, 1);
    else
        Message::ShowMessage(u"נא טען מסד נתונים"_s, 4, 2, QString(), 0, 0, u"שגיאת מסד נתונים"_s, QString(), 0, 1);
}

// The keyword dialog, loaded afresh so that its load step sees the mode.
frmKeyword *freshKeywordDialog()
{
    // Unloading first makes load create a new dialog, whose load step then reads CitationMode as
    // the caller just set it.
    windows::unload<frmKeyword>();
    return windows::load<frmKeyword>();
}

} // namespace

void frmMain::cmdOpen_Click()
{
    const std::optional<QString> path = targetPath(ListView1);
    if (!path)
        return;
    // Pictures are shown before the database check, so they open even when no database is loaded.
    if (search::IsPictureKind(*path)) {
        search::showPicture(*path);
        return;
    }
    AppState &state = appState();
    if (state.LoadedDatabasePath.isEmpty()) {
        tellOpenNeedsDatabase();
        return;
    }
    const QString ext = mdlStrings::GetExtension(*path);
    // Web addresses and HTML pages open in their own program, not in the summary window.
    if (path->startsWith(u"http"_s) || ext == u"htm" || ext == u"html") {
        search::openWithItsProgram(*path);
        return;
    }
    // A path that is not an existing file is handed to offerNewPath instead of being read.
    if (!isFile(*path)) {
        search::offerNewPath(*path);
        return;
    }
    // Reading a word-processor document lets events run: the user may close
    // the summary window meanwhile.
    QPointer<frmSummary> summary = windows::show<frmSummary>();
    // show may give no window, and the QPointer also turns null if the window closes while the
    // document is read.
    if (!summary)
        return;
    state.SummarySourcePath = vb::Trim(*path);
    state.HighlightWord.clear();
    // The whole document, whatever the last summary command asked for.
    state.CitationMode = false;
    state.ChainSummary = false;
    // Either branch makes the summary load. At the maximum, setting the same value would change
    // nothing, so FlatScrollBar1_Change is called directly; otherwise the value is moved to the
    // maximum.
    if (summary->FlatScrollBar1->value() == summary->FlatScrollBar1->maximum())
        summary->FlatScrollBar1_Change();
    else
        summary->FlatScrollBar1->setValue(summary->FlatScrollBar1->maximum());
    // Checked again because loading the document lets events run.
    if (!summary)
        return;
    summary->setWindowTitle(u"Document - ["_s + mdlStrings::GetFileName(state.SummarySourcePath) + u"]"_s);
    // A whole document has no summary to expand, highlight or rearrange, so these items and the
    // scroll bar are disabled, and the view is marked saved.
    for (QAction *item : { summary->itmExpand, summary->itmPopExpand, summary->itmHighlight, summary->itmRearrange,
             summary->itmOriginal, summary->itmHyperlinks })
        item->setEnabled(false);
    summary->FlatScrollBar1->setEnabled(false);
    state.SummarySaved = true;
}

void frmMain::cmdSumm_Click()
{
    const std::optional<QString> path = targetPath(ListView1);
    if (!path)
        return;
    // Web results are tested first, so an http path never reaches the file checks.
    if (isWebResult(*path)) {
        search::openWithItsProgram(*path);
        return;
    }
    // A picture goes to the viewer only if its file exists; a missing one falls through to
    // offerNewPath.
    if (search::IsPictureKind(*path) && isFile(*path)) {
        search::showPicture(*path);
        return;
    }
    if (!isFile(*path)) {
        search::offerNewPath(*path);
        return;
    }
    appState().CitationMode = false;
    if (frmKeyword *dialog = freshKeywordDialog()) {
        // The keyword dialog is made application modal, so the other windows wait until it closes.
        dialog->setWindowModality(Qt::ApplicationModal);
        windows::raise(dialog);
    }
}

void frmMain::cmdCitation_Click()
{
    const std::optional<QString> path = targetPath(ListView1);
    if (!path)
        return;
    if (isWebResult(*path)) {
        search::openWithItsProgram(*path);
        return;
    }
    if (search::IsPictureKind(*path)) {
        // The viewer's caption is interface text 190, a colon, then the file name.
        search::showPicture(*path, appState().InterfaceText.value(190) + u": "_s + mdlStrings::GetFileName(*path));
        return;
    }
    AppState &state = appState();
    // CitationMode is set before the file test, so it stays on even when offerNewPath is taken. It
    // is set again once the dialog is raised.
    state.CitationMode = true;
    if (!isFile(*path)) {
        search::offerNewPath(*path);
        return;
    }
    frmKeyword *dialog = freshKeywordDialog();
    if (!dialog)
        return;
    windows::raise(dialog);
    // In citation mode the blank button is hidden and ChainSummary is cleared.
    dialog->cmdBlank->hide();
    state.ChainSummary = false;
    state.CitationMode = true;
}

void frmMain::itmSumm_Click()
{
    cmdSumm_Click();
}

} // namespace qiv
