// The main window's research commands: the disclaimer before the wizard, the wizard itself and the relation tree.
#include "shell/main_window.h"

#include "controls/style_button.h"
#include "research/frm_disclaimer.h"
#include "research/frm_hierar_int.h"
#include "research/frm_tree.h"
#include "research/report_wizard_pages.h"
#include "shell/window_registry.h"

namespace qiv {

void frmMain::cmdWork_Click()
{
    itmTopicTree_Click();
}

void frmMain::itmResearch_Click()
{
    // Inert while the button is (no database loaded).
    if (cmdWork && cmdWork->isEnabled())
        cmdWork_Click();
}

void frmMain::itmHierarchical_Click()
{
    frmHierarInt::showModal();
}

void frmMain::itmTree_Click()
{
    windows::show<frmTree>();
}

void frmMain::itmTopicTree_Click()
{
    windows::show<frmDISCLAIMER>();
}

// The report wizard has no other way in; its pages read this window's search box and results list.
void frmMain::itmReport_Click()
{
    windows::show<frmWizard1>();
}

} // namespace qiv
