// The main window's commands that open the maintenance windows.
#include "shell/main_window.h"

#include "maintenance/frm_category.h"
#include "maintenance/frm_edit_keywords.h"
#include "maintenance/frm_edit_paths.h"
#include "shell/window_registry.h"

namespace qiv {

void frmMain::itmcCategory_Click()
{
    // The filter dialog stands in for the main window until it closes.
    hide();
    windows::show<frmCategory>();
}

void frmMain::itmDocuments_Click()
{
    windows::show<frmEditPaths>();
}

void frmMain::itmEditKeywords_Click()
{
    windows::show<frmEditKeywords>();
}

} // namespace qiv
