// A real qiv-bench program under strace, for tests that hold one of its calls or count what it did.
#pragma once

#include "bench_process.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

namespace qiv::test {

// qiv-bench (after the wrapper, when given: another user's) under strace:
// only the calls named by calls on the files at paths (by name, or by a
// descriptor open on one) are traced, into a log the test reads, and the
// injections given ("openat:delay_exit=3000000:when=1") are made on them.
class TracedBench {
public:
    TracedBench(const QStringList &paths, const QString &calls, const QStringList &injects,
        const QStringList &wrapper, const QProcessEnvironment &variables, const QStringList &arguments)
        : m_trace(QDir(m_folder.path()).filePath(QStringLiteral("trace")))
    {
        QStringList command { QStringLiteral("-f"), QStringLiteral("-qq"), QStringLiteral("-o"), m_trace,
            QStringLiteral("-e"), QStringLiteral("trace=") + calls };
        for (const QString &path : paths)
            command << QStringLiteral("-P") << path;
        for (const QString &inject : injects)
            command << QStringLiteral("-e") << QStringLiteral("inject=") + inject;
        if (!variables.isEmpty())
            m_process.setProcessEnvironment(variables);
        m_process.start(QStandardPaths::findExecutable(QStringLiteral("strace")),
            command + wrapper + QStringList { QStringLiteral(QIV_BENCH_PROGRAM) } + arguments);
    }
    // Whether the program is held in a delayed call now (strace says so
    // before it holds it).
    bool held()
    {
        QElapsedTimer clock;
        clock.start();
        for (;;) {
            if (log().contains("(DELAYED)"))
                return true;
            if (m_process.state() == QProcess::NotRunning || clock.elapsed() > 60000)
                return false;
            m_process.waitForFinished(5);
        }
    }
    BenchRun finished() { return test::finished(m_process); }
    QByteArray log() const
    {
        QFile trace(m_trace);
        return trace.open(QIODevice::ReadOnly) ? trace.readAll() : QByteArray();
    }
    // The traced calls that name what and did not fail.
    int succeeded(const QByteArray &what) const
    {
        int count = 0;
        for (const QByteArray &line : log().split('\n'))
            if (line.contains(what) && line.contains(" = ") && !line.contains(" = -1 "))
                ++count;
        return count;
    }

private:
    QTemporaryDir m_folder;
    QString m_trace;
    QProcess m_process;
};

} // namespace qiv::test
