// Waiting for a window's answer while the rest of the program stays usable.
#pragma once

#include <QWidget>

#include <functional>

namespace qiv::windows {

// Runs a local event loop until done() is true, or until the window (when
// given) is closed, hidden or destroyed. Returns done() at the end. No busy
// loop: the check runs on a short timer between events.
bool waitUntil(const std::function<bool()> &done, QWidget *window = nullptr);

} // namespace qiv::windows
