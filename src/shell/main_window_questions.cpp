// The two questions the main window asks through the system's message box.
#include "shell/main_window.h"

namespace qiv {

void frmMain::showResolutionMessage() { }

int frmMain::askExitQuestion()
{
    return 3;
}

} // namespace qiv
