// The main window's way into the mode chooser, while no use mode is chosen.
#include "shell/main_window.h"

#include "database/app_state.h"
#include "shell/program_end.h"
#include "shell/window_registry.h"
#include "simple_mode/frm_use_mode.h"

namespace qiv {

void frmMain::ShowUseMode()
{
    hide();
    windows::show<frmUseMode>();
}

void frmMain::searchOnceModeChosen()
{
    frmUseMode *chooser = windows::find<frmUseMode>();
    if (!chooser) {
        cmdSearch_Click();
        return;
    }
    // The simple mode searches in its own window; the box keeps the text for
    // the next start.
    connect(
        chooser, &QObject::destroyed, this,
        [this] {
            if (!program::ending() && appState().UseMode == u"A")
                cmdSearch_Click();
        },
        Qt::QueuedConnection);
}

} // namespace qiv
