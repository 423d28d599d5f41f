// The program's notifier: what the core tells the user goes to the log and to the system's message box.
#pragma once

namespace qiv {

// Installs it in the service registry. Only the program's main calls this;
// tests install their own notifier or none.
void installMessageNotifier();

} // namespace qiv
