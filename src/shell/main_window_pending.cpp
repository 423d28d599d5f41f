// Main-window handlers whose windows and work come later; each moves to its own subsystem's folder then.
#include "shell/main_window.h"

namespace qiv {

// The folder chooser comes with the creation wizard.
void frmMain::preloadFolderChooser() { }

// Hover hint and keyword panel.
void frmMain::Timer1_Timer() { }
void frmMain::cmdCloseKeyword_Click() { }

// Menu and toolbar commands.
void frmMain::cmdNew_Click() { }
void frmMain::cmdOpenDat_Click() { }
void frmMain::cmdPre_Click() { }
void frmMain::cmdSubmit_Click() { }
void frmMain::cmdInfo_Click() { }
void frmMain::itmComp_Click() { }
void frmMain::itmRecover_Click() { }
void frmMain::itmRes_Click() { }
void frmMain::itmSubmit_Click() { }
void frmMain::itmGetList_Click() { }
void frmMain::itmPre_Click() { }
void frmMain::itmHelpEnglish_Click() { }
void frmMain::itmHelpHebrew_Click() { }
void frmMain::itmVisitUs_Click() { }
void frmMain::mnuAbout_Click() { }

// Search and results.
void frmMain::cmdSearch_Click() { }
void frmMain::GetKeywords() { }
void frmMain::cmbShow_Click() { }
void frmMain::cmbSort_Click() { }
void frmMain::cmbSort_Change() { }
void frmMain::cmbSearch_Change() { }
void frmMain::cmbSearch_Click() { }
void frmMain::cmbSearch_KeyPress(int) { }
void frmMain::cmdDeep_Click() { }
void frmMain::cmdOpen_Click() { }
void frmMain::cmdSumm_Click() { }
void frmMain::cmdCitation_Click() { }
void frmMain::cmdChain_Click() { }
void frmMain::cmdResultsDatabase_Click() { }
void frmMain::itmInfo_Click() { }
void frmMain::itmSumm_Click() { }
void frmMain::itmChain_Click() { }
void frmMain::itmSummArticle_Click() { }
void frmMain::itmCatInDoc_Click() { }
void frmMain::itmSearchCat_Click() { }
void frmMain::itmSug_Click(int) { }
void frmMain::itmpopOpen_Click() { }
void frmMain::itmpopSumm_Click() { }
void frmMain::itmpopCitate_Click() { }
void frmMain::itmpopInfo_Click() { }
void frmMain::itmpopDefault_Click() { }
void frmMain::cmdSeeAlso_Click(int) { }
void frmMain::cmdSeeAlso_GotFocus(int) { }
void frmMain::cmdCommonWord_Click(int) { }
void frmMain::ListView1_ItemClick() { }
void frmMain::ListView1_DblClick() { }
void frmMain::ListView1_ColumnClick(int) { }
void frmMain::ListView1_MouseDown(int, int, float, float) { }
void frmMain::lstKey_Click() { }
void frmMain::lstNames_Click() { }
void frmMain::lstPrivate_NodeClick() { }
void frmMain::TreeView2_DblClick() { }
void frmMain::TVArticle_DblClick() { }
bool frmMain::IsListviewSelected()
{
    return false;
}
void frmMain::Form_MouseMove(int, int, float, float) { }
void frmMain::Frame1_MouseMove(int, int, float, float) { }
void frmMain::Label1_MouseMove(int, int, float, float) { }
void frmMain::Label4_MouseMove(int, int, float, float) { }
void frmMain::lbl2_MouseMove(int, int, float, float) { }
void frmMain::lblFirstWord_MouseMove(int, int, float, float) { }
void frmMain::lblSecond_MouseMove(int, int, float, float) { }
void frmMain::lstKey_MouseMove(int, int, float, float) { }

} // namespace qiv
