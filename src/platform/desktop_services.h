// Installing the platform services that need the desktop (the opener, the shutdown request), once, when the program starts.
#pragma once

namespace qiv {

// The desktop opener (QDesktopServices) and the shutdown request (the login
// manager over D-Bus) go into the service registry.
// Only the program's main calls this; tests install fakes.
void installDesktopServices();

} // namespace qiv
