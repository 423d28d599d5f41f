// The results list's double-click, its right-click menu and the selection test.
#include "shell/main_window.h"

#include "database/app_state.h"
#include "platform/vb.h"
#include "search/related_words.h"
#include "search/result_items.h"
#include "search/result_opening.h"
#include "shell/window_registry.h"
#include "summaries/frm_keyword.h"
#include "text_engine/string_helpers.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace qiv {

namespace {

// Returns the first column's text of the selected row, which this file uses as the result's path,
// or an empty string when no row is selected.
QString selectedPath(const QTreeWidget *list)
{
    const QTreeWidgetItem *item = search::SelectedResult(list);
    return item ? item->text(0) : QString();
}

} // namespace

void frmMain::ListView1_DblClick()
{
    if (!IsListviewSelected())
        return;
    const QString path = selectedPath(ListView1);
    const QString ext = vb::LCase(mdlStrings::GetExtension(path));
    // The extension is lower-cased first, so "WAV" and "wav" take the same branch: sound and video
    // go to their own program, and bitmaps and photos go to the picture viewer.
    if (ext == u"wav" || ext == u"mp3" || ext == u"avi") {
        search::openWithItsProgram(path);
    } else if (ext == u"bmp" || ext == u"jpg" || ext == u"gif") {
        search::showPicture(path, u"Qiv Picture Viewer - "_s + mdlStrings::GetFileName(path));
    } else if (!path.startsWith(u"http"_s)) {
        appState().CitationMode = false;
        windows::unload<frmKeyword>();
        cmdSumm_Click();
    } else {
        search::openWithItsProgram(path);
    }
}

void frmMain::ListView1_MouseDown(int Button, int, float, float)
{
    // The menu opens only for button 2 (the right button), and only when a row is selected.
    if (Button != 2 || !IsListviewSelected())
        return;
    itmpopDefault->setEnabled(true);
    itmpopInfo->setEnabled(true);
    // Open, summary and citation are enabled only when the row allows actions, and the
    // external-info entry is enabled exactly in the opposite case.
    const bool readable = search::PopupAllowsActions(selectedPath(ListView1));
    for (QAction *item : { itmpopOpen, itmpopSumm, itmpopCitate })
        item->setEnabled(readable);
    itmpopExternalInfo->setEnabled(!readable);
    mnuitemPop->popup(QCursor::pos());
}

void frmMain::itmpopOpen_Click()
{
    cmdOpen_Click();
}

void frmMain::itmpopSumm_Click()
{
    cmdSumm_Click();
}

void frmMain::itmpopCitate_Click()
{
    cmdCitation_Click();
}

void frmMain::itmpopInfo_Click()
{
    cmdInfo_Click();
}

void frmMain::itmpopDefault_Click()
{
    if (IsListviewSelected())
        search::openWithItsProgram(selectedPath(ListView1));
}

bool frmMain::IsListviewSelected()
{
    return search::SelectedResult(ListView1) != nullptr;
}

} // namespace qiv
