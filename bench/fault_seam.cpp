// The two-program fault seam of qiv-bench, read from the environment.
#include "fault_seam.h"

#include "platform/fault_point.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QThread>

#include <atomic>
#include <cstdio>
#include <cstring>

#include <unistd.h>

namespace qiv::bench {
namespace {

// The four values of ACTION in QIV_BENCH_FAULT, in the order the header lists them.
enum class Action { Pause, Fail, FailFrom, Exit };

// Holds the parsed spec. seen counts the passes of the chosen step and is atomic, so increments
// are never lost.
struct Seam {
    Action action = Action::Fail;
    QByteArray step;
    int count = 0;
    QString rendezvous;
    std::atomic<int> seen { 0 };
};

// Says it has arrived, then waits for the test's word to go on.
void pause(const QString &rendezvous)
{
    // An empty "reached" file is the signal that this pass has been reached.
    QFile reached(rendezvous + QStringLiteral("/reached"));
    if (reached.open(QIODevice::WriteOnly))
        reached.close();
    const QString go = rendezvous + QStringLiteral("/go");
    // Polls every 5 ms for the "go" file. After 120000 ms (two minutes) it goes on without it.
    for (QDeadlineTimer deadline(120000); !deadline.hasExpired() && !QFileInfo::exists(go);)
        QThread::msleep(5);
}

} // namespace

void installFaultSeam()
{
    const QByteArray spec = qgetenv("QIV_BENCH_FAULT");
    if (spec.isEmpty())
        return;
    const QList<QByteArray> parts = spec.split(':');
    bool counted = false;
    // COUNT is parsed only when the spec has exactly three parts. Otherwise counted stays false
    // and the spec is rejected.
    const int count = parts.size() == 3 ? parts[2].toInt(&counted) : 0;
    const QByteArray action = parts.value(0);
    if (!counted || count < 1 || (action != "pause" && action != "fail" && action != "failfrom" && action != "exit")) {
        std::fprintf(stderr, "QIV_BENCH_FAULT is ACTION:STEP:COUNT, ACTION pause, fail, failfrom or exit: %s\n",
            spec.constData());
        return;
    }
    // Static, so that the hook lambda, which captures nothing, can still reach it after
    // installFaultSeam returns.
    static Seam seam;
    seam.action = action == "pause" ? Action::Pause
        : action == "fail"          ? Action::Fail
        : action == "failfrom"      ? Action::FailFrom
                                    : Action::Exit;
    seam.step = parts[1];
    seam.count = count;
    seam.rendezvous = QString::fromLocal8Bit(qgetenv("QIV_BENCH_RENDEZVOUS"));
    // The hook returns true to let the step proceed and false to make it fail.
    faults::setHook([](const char *step) {
        if (seam.step != step)
            return true;
        // With fail:write:2, the first write pass proceeds (seen 1), the second fails and the
        // third proceeds again.
        const int seen = ++seam.seen;
        // With failfrom and COUNT 3, passes 1 and 2 proceed, and pass 3 and every later one fail.
        if (seam.action == Action::FailFrom)
            return seen < seam.count;
        if (seen != seam.count)
            return true;
        switch (seam.action) {
        case Action::Pause:
            pause(seam.rendezvous);
            return true;
        case Action::Fail:
        case Action::FailFrom:
            return false;
        case Action::Exit:
            ::_exit(9);
        }
        // Reached only if the switch ends without returning. The pass then proceeds.
        return true;
    });
}

} // namespace qiv::bench
