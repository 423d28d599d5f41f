// One job at a time in a window: the window stays responsive while it runs, and closing it stops the job first.
#pragma once

#include <QPointer>
#include <QWidget>

class QCloseEvent;

namespace qiv::connections {

// A window that runs a job step by step holds one of these:
//
//     void cmdGo_Click()
//     {
//         WindowRun::Scope run(m_run);     // nothing when a run is on already
//         if (!run) return;
//         Job job(...);
//         while (job.step())
//             if (!m_run.keepGoing()) { job.stop(); break; }
//         ... show what the job found, unless m_run.stopRequested()
//     }
//     void closeEvent(QCloseEvent *e) override { if (!m_run.deferClose(e)) ...; }
//
// A close during a run is put off and sets the stop request; the window is
// unloaded once the run has unwound, never under its own feet.
class WindowRun {
public:
    explicit WindowRun(QWidget *window)
        : m_window(window)
    {
    }

    bool busy() const { return m_busy; }
    bool stopRequested() const { return m_stopRequested; }

    // Lets the window's pending events run; false once a stop is requested.
    bool keepGoing();

    // From the window's closeEvent: during a run the close is put off
    // (the event ignored, the stop requested) and true is returned;
    // otherwise false and the close goes on.
    bool deferClose(QCloseEvent *event);

    class Scope {
    public:
        explicit Scope(WindowRun &run);
        ~Scope();
        Scope(const Scope &) = delete;
        Scope &operator=(const Scope &) = delete;
        explicit operator bool() const { return m_owns; }

    private:
        WindowRun &m_run;
        bool m_owns = false;
    };

private:
    QPointer<QWidget> m_window;
    bool m_busy = false;
    bool m_stopRequested = false;
};

} // namespace qiv::connections
