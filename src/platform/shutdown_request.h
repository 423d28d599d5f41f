// The shutdown request: asks the desktop's login manager to end the session or switch the computer off.
#pragma once

namespace qiv {

// Reached through the service registry (services.h): the program installs
// the login manager's (installDesktopServices), tests install a fake, so no
// test ever asks the real one. The request is never forced: other programs
// are asked to close and the user may be asked to confirm or authorise it.
class ShutdownRequest {
public:
    enum class Kind { LogOff, PowerOff, Reboot };
    virtual ~ShutdownRequest() = default;
    // False when the request could not be delivered (or was refused at once).
    virtual bool request(Kind kind) = 0;
};

} // namespace qiv
