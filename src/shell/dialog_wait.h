// Waiting for a window's answer while the rest of the program stays usable.
#pragma once

#include "platform/keep_waiting.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace qiv::windows {

// Runs a local event loop until done() is true, or until the window (when
// given) is closed, hidden or destroyed. Returns done() at the end. No busy
// loop: the check runs on a short timer between events.
bool waitUntil(const std::function<bool()> &done, QWidget *window = nullptr);

// Lets the program handle what is pending; false when `window` went away
// meanwhile, and the caller must then unwind without touching it.
template <typename W> bool letEventsRun(const QPointer<W> &window)
{
    QCoreApplication::processEvents();
    return !window.isNull();
}

// The hook a conversion or a download polls on behalf of a window: the
// window's events run meanwhile, and the call gives up once it is gone.
template <typename W> KeepWaiting keepWaitingFor(W *window)
{
    return [alive = QPointer<W>(window)] { return letEventsRun(alive); };
}

} // namespace qiv::windows
