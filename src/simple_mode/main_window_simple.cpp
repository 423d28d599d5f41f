// The main window's way into the mode chooser, while no use mode is chosen.
#include "shell/main_window.h"

#include "shell/window_registry.h"
#include "simple_mode/frm_use_mode.h"

namespace qiv {

void frmMain::ShowUseMode()
{
    hide();
    windows::show<frmUseMode>();
}

} // namespace qiv
