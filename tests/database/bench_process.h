// Real qiv-bench programs for the tests of what two programs, a kill or a moved folder do to a database.
#pragma once

#include "support/temp_home.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#ifndef QIV_BENCH_PROGRAM
#error "a test of real qiv-bench programs is built with QIV_BENCH_PROGRAM"
#endif

namespace qiv::test {

struct BenchRun {
    int exitCode = -1;
    QString output;
    QString errors;
};

inline BenchRun finished(QProcess &process)
{
    // A program that ended while reached() looked for it has finished already.
    if (process.state() != QProcess::NotRunning && !process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    return { process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
        QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError()) };
}

// Another program (cp, rsync, tar) run to its end with its arguments; whether it ended well.
inline bool ranWell(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// The visible files of a folder copied into another, as a file manager that
// hides dot files, or cp from/* to/, puts a backup back; whether cp ended well.
inline bool copyVisibleFiles(const QString &from, const QString &to)
{
    QStringList files;
    for (const QString &name : QDir(from).entryList(QDir::Files))
        files.append(from + u'/' + name);
    return ranWell(QStringLiteral("cp"), files + QStringList { to + u'/' });
}

// One run to its end; fault is QIV_BENCH_FAULT ("ACTION:STEP:COUNT").
inline BenchRun bench(const QStringList &arguments, const QString &fault = {}, const QString &rendezvous = {})
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!fault.isEmpty()) {
        environment.insert(QStringLiteral("QIV_BENCH_FAULT"), fault);
        environment.insert(QStringLiteral("QIV_BENCH_RENDEZVOUS"), rendezvous);
    }
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(QIV_BENCH_PROGRAM), arguments);
    return finished(process);
}

// A qiv-bench run held at a step (QIV_BENCH_FAULT "pause:STEP:COUNT") until
// the test says go.
class PausedBench {
public:
    // wrapper, when given, runs the program (a program and its arguments
    // before qiv-bench's: another user's, say), with the variables of
    // `variables` set too.
    PausedBench(const QStringList &arguments, const QString &step, const QStringList &wrapper = {},
        const QProcessEnvironment &variables = {})
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QIV_BENCH_FAULT"), QStringLiteral("pause:") + step);
        environment.insert(QStringLiteral("QIV_BENCH_RENDEZVOUS"), m_rendezvous.path());
        for (const QString &name : variables.keys())
            environment.insert(name, variables.value(name));
        m_process.setProcessEnvironment(environment);
        // Another user's program reaches the rendezvous too.
        QFile::setPermissions(m_rendezvous.path(), QFileDevice::Permissions(0x7777));
        if (wrapper.isEmpty())
            m_process.start(QStringLiteral(QIV_BENCH_PROGRAM), arguments);
        else
            m_process.start(wrapper.front(), wrapper.mid(1) + QStringList { QStringLiteral(QIV_BENCH_PROGRAM) } + arguments);
    }
    ~PausedBench()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }
    PausedBench(const PausedBench &) = delete;
    PausedBench &operator=(const PausedBench &) = delete;

    // Whether the program reached the step (a generous wait; it never hopes).
    bool reached()
    {
        const QString reachedFile = m_rendezvous.filePath(QStringLiteral("reached"));
        QElapsedTimer clock;
        clock.start();
        while (!QFileInfo::exists(reachedFile)) {
            if (m_process.state() == QProcess::NotRunning || clock.elapsed() > 60000)
                return false;
            m_process.waitForFinished(5);
        }
        return true;
    }

    BenchRun go()
    {
        QFile go(m_rendezvous.filePath(QStringLiteral("go")));
        if (go.open(QIODevice::WriteOnly))
            go.close();
        return finished(m_process);
    }

private:
    QTemporaryDir m_rendezvous;
    QProcess m_process;
};

// Folders of documents, each word standing for the folder it is in, and
// databases built of them by real programs.
class BenchDatabaseTest : public ::testing::Test {
protected:
    // Three documents; word appears in the document named by place (1 to 3).
    QString folder(const QString &name, const QString &word, int place)
    {
        for (int n = 1; n <= 3; ++n) {
            QString text = QStringLiteral("ledger column receipt %1 entry %2 ").arg(name).arg(n).repeated(3);
            if (n == place)
                text += (word + QStringLiteral(" ledger ")).repeated(4);
            home.writeFile(name + u'/' + name + QString::number(n) + QStringLiteral(".txt"), text.toUtf8());
        }
        return home.path() + u'/' + name;
    }
    QString db(const QString &where) const { return home.path() + u'/' + where + QStringLiteral("/N.dta"); }

    // The check finds nothing broken, and the database holds documents.
    static void expectSound(const QString &dta)
    {
        const BenchRun check = bench({ QStringLiteral("check"), dta });
        EXPECT_EQ(check.exitCode, 0) << check.output.toStdString();
        EXPECT_TRUE(check.output.contains(QStringLiteral(": 0 errors"))) << check.output.toStdString();
        EXPECT_FALSE(check.output.startsWith(QStringLiteral("documents 0,"))) << check.output.toStdString();
    }
    static QString lookup(const QString &dta, const QString &word)
    {
        const BenchRun found = bench({ QStringLiteral("lookup"), dta, word });
        EXPECT_EQ(found.exitCode, 0) << found.errors.toStdString();
        return found.output.trimmed();
    }

    TempHome home;
};

} // namespace qiv::test
