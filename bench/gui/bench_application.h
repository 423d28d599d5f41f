// The application a benchmark of windows runs in: the bench screen, and a home of its own.
#pragma once

#include <QApplication>
#include <QTemporaryDir>

namespace qiv::bench {

// Windows open on the offscreen screen the benchmarks are measured on (unless
// QT_QPA_PLATFORM names another), and the program's settings and lists go to
// a temporary home, never the user's.
class BenchApplication {
public:
    BenchApplication(int &argc, char **argv)
        : m_app((prepare(m_home), argc), argv)
    {
    }

    QApplication &app() { return m_app; }
    // The temporary home: a folder the benchmark may write its databases in.
    QString home() const { return m_home.path(); }

private:
    static void prepare(const QTemporaryDir &home)
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" QIV_BENCH_SCREEN_CONFIG);
        qputenv("QIV_HOME", home.path().toLocal8Bit());
    }

    QTemporaryDir m_home;
    QApplication m_app;
};

} // namespace qiv::bench
