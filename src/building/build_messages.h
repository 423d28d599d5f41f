// The building jobs' messages shown through the system's message box.
#pragma once

namespace qiv {

struct BuildMessage;

namespace building {

// Shows the job's message and returns the button pressed.
int showBuildMessage(const BuildMessage &message);

} // namespace building
} // namespace qiv
