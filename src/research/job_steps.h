// Running a job's steps inside a window: the window's events run after each step, and a stop request ends the job.
#pragma once

#include <QCoreApplication>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace qiv::research {

// Steps the job until it ends, letting pending events run after each step;
// stopRequested() is read before every step and stops the job when true.
// Returns false when the window was destroyed meanwhile (touch nothing of it then).
template <class Job> bool runSteps(Job &job, QWidget *window, const std::function<bool()> &stopRequested)
{
    const QPointer<QWidget> guard(window);
    for (;;) {
        if (stopRequested && stopRequested())
            job.stop();
        if (!job.step())
            return !guard.isNull();
        QCoreApplication::processEvents();
        if (guard.isNull())
            return false;
    }
}

} // namespace qiv::research
