// Showing a dialog the simple search window waits for.
#pragma once

#include "shell/dialog_wait.h"
#include "shell/window_registry.h"

namespace qiv::simple {

// Loads the dialog, shows it above every window of the program and waits,
// the program's events running, until it closes.
template <typename W> void showModal()
{
    W *dialog = windows::load<W>();
    if (!dialog)
        return;
    dialog->setWindowModality(Qt::ApplicationModal);
    windows::raise(dialog);
    windows::waitUntil([] { return false; }, dialog);
}

} // namespace qiv::simple
