// Real qiv-bench programs run as two other users than root, for the tests of a database several users share.
#pragma once

#include "bench_process.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace qiv::test {

// Two users without any other right than their uid, made by root, and a
// group they may be given.
inline constexpr int kOwner = 61000;
inline constexpr int kReader = 61001;
inline constexpr int kGroup = 61002;

// Folders of documents every user may read, and qiv-bench run as either user.
class TwoUsersTest : public BenchDatabaseTest {
protected:
    void SetUp() override
    {
        if (::geteuid() != 0)
            GTEST_SKIP() << "two users are made by root";
        alpha = folder(QStringLiteral("alpha"), QStringLiteral("harbour"), 2);
        other = home.writeFile(QStringLiteral("new/other.txt"), QByteArray("harbour compass meridian ").repeated(5));
        // Every user may read the documents and pass through the home.
        for (const QString &path : { home.path(), alpha, QFileInfo(other).absolutePath() })
            ::chmod(QFile::encodeName(path).constData(), 0755);
        for (const QString &dir : { alpha, QFileInfo(other).absolutePath() })
            for (const QString &name : QDir(dir).entryList(QDir::Files))
                ::chmod(QFile::encodeName(dir + u'/' + name).constData(), 0644);
    }

    // qiv-bench run as a user, with a creation mask and a home of its own,
    // in the groups given besides its own; fault, when given, is its
    // QIV_BENCH_FAULT ("ACTION:STEP:COUNT").
    BenchRun as(int uid, int mask, const QStringList &arguments, const QList<int> &groups = {},
        const QString &fault = {})
    {
        QProcess process;
        QProcessEnvironment environment = userEnvironment(uid);
        if (!fault.isEmpty())
            environment.insert(QStringLiteral("QIV_BENCH_FAULT"), fault);
        process.setProcessEnvironment(environment);
        process.setChildProcessModifier([mask] { ::umask(mode_t(mask)); });
        process.start(QStringLiteral("setpriv"),
            userWrapper(uid, groups).mid(1) + QStringList { QStringLiteral(QIV_BENCH_PROGRAM) } + arguments);
        return finished(process);
    }
    // The program and arguments that run the next program as the user, in
    // the groups given besides its own.
    static QStringList userWrapper(int uid, const QList<int> &groups = {})
    {
        QStringList names;
        for (int group : groups)
            names.append(QString::number(group));
        return { QStringLiteral("setpriv"), QStringLiteral("--reuid=%1").arg(uid),
            QStringLiteral("--regid=%1").arg(uid),
            groups.isEmpty() ? QStringLiteral("--clear-groups") : QStringLiteral("--groups=") + names.join(u',') };
    }
    QProcessEnvironment userEnvironment(int uid)
    {
        const QString own = home.path() + QStringLiteral("/user%1").arg(uid);
        QDir().mkpath(own);
        ::chown(QFile::encodeName(own).constData(), uid_t(uid), gid_t(uid));
        ::chmod(QFile::encodeName(own).constData(), 0700);
        QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
        for (const char *name : { "QIV_HOME", "XDG_RUNTIME_DIR", "XDG_CACHE_HOME", "HOME" })
            variables.insert(QString::fromLatin1(name), own);
        return variables;
    }

    QString alpha;
    QString other;
};

} // namespace qiv::test
