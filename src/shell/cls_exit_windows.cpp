// Ending the session or switching off through the shutdown request service.
#include "shell/cls_exit_windows.h"

#include "platform/services.h"
#include "shell/main_window.h"
#include "shell/window_registry.h"

namespace qiv {

std::optional<ShutdownRequest::Kind> clsExitWindows::requestFor(int mode)
{
    switch (mode) {
    case 0:
        return ShutdownRequest::Kind::LogOff;
    case 1:
    case 8:
        return ShutdownRequest::Kind::PowerOff;
    case 2:
        return ShutdownRequest::Kind::Reboot;
    default:
        return std::nullopt;
    }
}

void clsExitWindows::ExitWindows(int mode)
{
    const auto kind = requestFor(mode);
    if (!kind)
        return;
    // A request that is granted ends this program with the session, so its
    // own work is saved first, as a normal exit would.
    if (frmMain *main = windows::find<frmMain>())
        main->SaveForSystemExit();
    // Nothing to report when it is refused: the program ends anyway.
    if (auto request = services::get<ShutdownRequest>())
        (void)request->request(*kind);
}

} // namespace qiv
