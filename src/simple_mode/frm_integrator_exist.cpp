// The task page of the simple mode: its layout and the windows its buttons open.
#include "simple_mode/frm_integrator_exist.h"

#include "controls/colour_scheme_block.h"
#include "controls/style_button.h"
#include "building/frm_submit.h"
#include "controls/twips.h"
#include "research/frm_tree.h"
#include "shell/program_end.h"
#include "shell/window_registry.h"
#include "simple_mode/frm_integrator_database.h"
#include "simple_mode/frm_main2.h"
#include "simple_mode/page_parts.h"
#include "simple_mode/simple_navigation.h"
#include "summaries/frm_blank_summary.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace qiv {

// All positions and sizes are in twips and are converted to pixels by the helpers. The three top
// buttons sit 180 twips apart: 240, then 240 + 1920 + 180 = 2340, then 4440. The General row
// reuses the first two of those columns.
frmIntegratorExist::frmIntegratorExist(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(u"frmIntegratorExist"_s);
    setWindowTitle(u"What do you wish to do?"_s);
    setFixedSize(twipsToPixelsSize(6600, 5100));
    Title = simple::makeLabel(this, u"Title"_s, { 240, 240, 6120, 375 }, u"Database Options:"_s, 12, true);
    cmdSearch = simple::makePageButton(this, u"cmdSearch"_s, { 240, 720, 1920, 1200 }, u"Search Database"_s, u"search"_s);
    cmdSubmit = simple::makePageButton(this, u"cmdSubmit"_s, { 2340, 720, 1920, 1200 }, u"Submit Document"_s, u"submit"_s);
    cmdResearch = simple::makePageButton(this, u"cmdResearch"_s, { 4440, 720, 1920, 1200 }, u"Research"_s, u"research"_s);
    Label1 = simple::makeLabel(this, u"Label1"_s, { 240, 2220, 6120, 375 }, u"General Options:"_s, 12, true);
    cmdSummary =
        simple::makePageButton(this, u"cmdSummary"_s, { 240, 2700, 1920, 1200 }, u"Create a summary"_s, u"summary"_s);
    cmdTranslate =
        simple::makePageButton(this, u"cmdTranslate"_s, { 2340, 2700, 1920, 1200 }, u"Translate..."_s, u"translate"_s);
    cmdBack = simple::makePageButton(this, u"cmdBack"_s, { 240, 4440, 1560, 420 }, u"<< Back"_s);
    cmdBack->setCaptionAlign(0);

    // Each button's Click goes to its handler; the pointers are all set above, so the connections
    // must come after the layout.
    connect(cmdSearch, &StyleButton::Click, this, &frmIntegratorExist::cmdSearch_Click);
    connect(cmdSubmit, &StyleButton::Click, this, &frmIntegratorExist::cmdSubmit_Click);
    connect(cmdResearch, &StyleButton::Click, this, &frmIntegratorExist::cmdResearch_Click);
    connect(cmdSummary, &StyleButton::Click, this, &frmIntegratorExist::cmdSummary_Click);
    connect(cmdTranslate, &StyleButton::Click, this, &frmIntegratorExist::cmdTranslate_Click);
    connect(cmdBack, &StyleButton::Click, this, &frmIntegratorExist::cmdBack_Click);
}

// Runs once, when the registry first loads the page; a page raised again later keeps its state.
void frmIntegratorExist::Form_Load()
{
    ApplyColourScheme(this);
    simple::installTaskPageShower();
}

// Only this page is hidden, not unloaded, so Back from the search window can bring the same page
// up again.
void frmIntegratorExist::cmdSearch_Click()
{
    hide();
    windows::show<frmMain2>();
}

void frmIntegratorExist::cmdSubmit_Click()
{
    hide();
    // Unloading first makes the show below create a fresh window and run its load again. If the
    // old window's close handler refuses, show only raises the one still loaded.
    windows::unload<frmSubmit>();
    // Refused (no database loaded), the window leaves nothing on screen
    // otherwise; its message box lets events run meanwhile.
    const QPointer<frmIntegratorExist> alive(this);
    // Show gives null when the window unloaded itself during its load. Alive stops a deleted page
    // from being raised.
    if (!windows::show<frmSubmit>() && alive)
        windows::raise(this);
}

void frmIntegratorExist::cmdResearch_Click()
{
    hide();
    // Refused, the wizard leaves nothing on screen otherwise.
    const QPointer<frmIntegratorExist> alive(this);
    // A refused tree gives false; this page then comes back, if it still exists.
    if (!frmTree::showFresh() && alive)
        windows::raise(this);
}

void frmIntegratorExist::cmdSummary_Click()
{
    // Same unload-then-show as Submit, so each summary starts blank. This page stays visible
    // behind it.
    windows::unload<frmBlankSummary>();
    windows::show<frmBlankSummary>();
}

void frmIntegratorExist::cmdTranslate_Click()
{
}

void frmIntegratorExist::cmdBack_Click()
{
    // The start page is shown before this one goes, so a window is always on screen. The close
    // handler's own show then finds it loaded and only raises it.
    windows::show<frmIntegratorDatabase>();
    windows::unload(this);
}

void frmIntegratorExist::closeEvent(QCloseEvent *event)
{
    // At program end no page is shown, so the end's deletions do not create new windows.
    if (!program::ending())
        windows::show<frmIntegratorDatabase>();
    // The close is always accepted, so unloading this page always succeeds.
    event->accept();
}

} // namespace qiv
