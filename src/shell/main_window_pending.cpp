// Main-window handlers whose windows and work come later; each moves to its own subsystem's folder then.
#include "shell/main_window.h"

#include "database/app_state.h"

namespace qiv {

// The folder chooser comes with the creation wizard.
void frmMain::preloadFolderChooser() { }

// Until the mode chooser exists, the start goes on in the expert mode.
void frmMain::ShowUseMode()
{
    appState().UseMode = QStringLiteral("A");
}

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
void frmMain::cmdResultsDatabase_Click() { }
void frmMain::Form_MouseMove(int, int, float, float) { }
void frmMain::Frame1_MouseMove(int, int, float, float) { }
void frmMain::Label1_MouseMove(int, int, float, float) { }
void frmMain::Label4_MouseMove(int, int, float, float) { }
void frmMain::lbl2_MouseMove(int, int, float, float) { }
void frmMain::lblFirstWord_MouseMove(int, int, float, float) { }
void frmMain::lblSecond_MouseMove(int, int, float, float) { }
void frmMain::lstKey_MouseMove(int, int, float, float) { }

} // namespace qiv
