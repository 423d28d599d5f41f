// Main-window handlers whose windows and work come later; each moves to its own subsystem's folder then.
#include "shell/main_window.h"

namespace qiv {

// Menu commands whose windows come later.
void frmMain::itmRes_Click() { }

void frmMain::Form_MouseMove(int, int, float, float) { }
void frmMain::Frame1_MouseMove(int, int, float, float) { }
void frmMain::Label1_MouseMove(int, int, float, float) { }
void frmMain::Label4_MouseMove(int, int, float, float) { }
void frmMain::lbl2_MouseMove(int, int, float, float) { }
void frmMain::lblFirstWord_MouseMove(int, int, float, float) { }
void frmMain::lblSecond_MouseMove(int, int, float, float) { }
void frmMain::lstKey_MouseMove(int, int, float, float) { }

} // namespace qiv
