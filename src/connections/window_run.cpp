// A window's one running job: events between its steps, and a close that waits for it.
#include "connections/window_run.h"

#include "shell/window_registry.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QTimer>

namespace qiv::connections {

bool WindowRun::keepGoing()
{
    QCoreApplication::processEvents();
    return !m_stopRequested;
}

bool WindowRun::deferClose(QCloseEvent *event)
{
    if (!m_busy)
        return false;
    // The window stays as it is (a hidden one would be taken for closed and
    // deleted) until the job has seen the request at its next step.
    m_stopRequested = true;
    event->ignore();
    return true;
}

WindowRun::Scope::Scope(WindowRun &run)
    : m_run(run)
{
    if (m_run.m_busy)
        return;
    m_owns = true;
    m_run.m_busy = true;
    m_run.m_stopRequested = false;
}

WindowRun::Scope::~Scope()
{
    if (!m_owns)
        return;
    m_run.m_busy = false;
    if (m_run.m_stopRequested && m_run.m_window) {
        // Unloaded from the event loop, once the handler that ran the job has returned.
        QPointer<QWidget> window = m_run.m_window;
        QTimer::singleShot(0, window, [window] {
            if (window)
                windows::unload(window);
        });
    }
}

} // namespace qiv::connections
