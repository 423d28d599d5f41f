// Main-window handlers whose windows and work come later; each moves to its own subsystem's folder then.
#include "shell/main_window.h"

#include "database/app_state.h"

namespace qiv {

// Until the mode chooser exists, the start goes on in the expert mode.
void frmMain::ShowUseMode()
{
    appState().UseMode = QStringLiteral("A");
}

// Hover handlers of the search part.
void frmMain::Form_MouseMove(int, int, float, float) { }
void frmMain::Label1_MouseMove(int, int, float, float) { }
void frmMain::lbl2_MouseMove(int, int, float, float) { }
void frmMain::lstKey_MouseMove(int, int, float, float) { }

} // namespace qiv
