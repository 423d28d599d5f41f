// Ending the user's session or switching the computer off after the program has ended its own work.
#pragma once

#include "platform/shutdown_request.h"

#include <optional>

namespace qiv {

// The builder's shut-down-when-done option uses it:
//
//     clsExitWindows().ExitWindows(1);
//     program::End();
//
// Modes: 0 log off, 1 shut down, 2 restart, 8 switch off; any other mode
// does nothing at all. For a known mode the program first runs its normal
// shutdown (the main window's SaveForSystemExit: settings, log, tidying),
// then asks the shutdown request service. The request is never forced: the
// other programs may save their work, and the user may be asked. The caller
// ends the program afterwards, whatever the answer.
class clsExitWindows {
public:
    void ExitWindows(int mode);

    // The request a mode makes, or none.
    static std::optional<ShutdownRequest::Kind> requestFor(int mode);
};

} // namespace qiv
