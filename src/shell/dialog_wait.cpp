// The local wait for a window's answer.
#include "shell/dialog_wait.h"

#include "platform/fault_point.h"

#include <QEventLoop>
#include <QPointer>
#include <QTimer>

namespace qiv::windows {

bool waitUntil(const std::function<bool()> &done, QWidget *window)
{
    if (done())
        return true;
    QPointer<QWidget> watched(window);
    const bool watching = window != nullptr;
    QEventLoop loop;
    QTimer tick;
    tick.setInterval(10);
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
        // Where a test acts as the user would in the same pass of events as
        // the look that follows; the answer is not asked.
        (void)faults::pass("wait");
        if (done() || (watching && (!watched || !watched->isVisible())))
            loop.quit();
    });
    tick.start();
    loop.exec();
    return done();
}

} // namespace qiv::windows
