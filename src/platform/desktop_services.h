// Installing the platform services that need the desktop (the opener), once, when the program starts.
#pragma once

namespace qiv {

// The desktop opener (QDesktopServices) goes into the service registry.
// Only the program's main calls this; tests install fakes.
void installDesktopServices();

} // namespace qiv
