// The real shutdown request: the login manager and the session manager over D-Bus.
#pragma once

#include "platform/shutdown_request.h"

namespace qiv {

// Power-off and reboot go to the login manager (org.freedesktop.login1) with
// "interactive" set, so the user may be asked to authorise them; log-off
// goes to the desktop session's manager with its normal (asking) mode.
class LoginManagerShutdown final : public ShutdownRequest {
public:
    bool request(Kind kind) override;
};

} // namespace qiv
