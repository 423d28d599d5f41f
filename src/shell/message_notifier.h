// The program's notifier: what the core tells the user goes to the log and to the system's message box.
#pragma once

#include <memory>

namespace qiv {

class UserNotifier;

// Appends each notice to the log and shows it in a message box once the
// event that met it has ended.
std::shared_ptr<UserNotifier> makeMessageNotifier();

// Installs it in the service registry. Only the program's main calls this;
// tests install their own notifier or none.
void installMessageNotifier();

} // namespace qiv
