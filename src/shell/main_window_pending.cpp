// Main-window handlers whose windows and work come later; each moves to its own subsystem's folder then.
#include "shell/main_window.h"

namespace qiv {

// Hover handlers of the search part.
void frmMain::Form_MouseMove(int, int, float, float) { }
void frmMain::Label1_MouseMove(int, int, float, float) { }
void frmMain::lbl2_MouseMove(int, int, float, float) { }
void frmMain::lstKey_MouseMove(int, int, float, float) { }

} // namespace qiv
