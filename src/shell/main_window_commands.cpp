// The main window's menu and toolbar commands that bring up other windows.
#include "shell/main_window.h"

#include "controls/style_button.h"
#include "shell/frm_about.h"
#include "shell/frm_pereferences.h"
#include "search/frm_results_to_show.h"
#include "shell/window_registry.h"

namespace qiv {

// The toolbar buttons run the menu commands.

void frmMain::cmdNew_Click()
{
    itmNew_Click();
}

void frmMain::cmdOpenDat_Click()
{
    itmOpen_Click();
}

void frmMain::cmdPre_Click()
{
    itmPre_Click();
}

void frmMain::cmdSubmit_Click()
{
    itmSubmit_Click();
}

void frmMain::cmdInfo_Click()
{
    itmInfo_Click();
}

void frmMain::itmGetList_Click()
{
    GetKeywords();
}

void frmMain::itmRes_Click()
{
    windows::show<frmResultsToShow>();
}

void frmMain::itmPre_Click()
{
    windows::show<frmPereferences>();
}

void frmMain::mnuAbout_Click()
{
    windows::show<frmAbout>();
}

} // namespace qiv
