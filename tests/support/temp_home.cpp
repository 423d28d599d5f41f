// A fresh program folder for one test.
#include "support/temp_home.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

namespace qiv::test {

// The three folders are made below m_dir, which is already created because members are built
// before this body runs; only then are the variables pointed at them, so no test sees a variable
// naming a missing folder.
TempHome::TempHome()
{
    const QString base = m_dir.path();
    for (const char *sub : {"home", "cache", "runtime"})
        QDir(base).mkpath(QString::fromLatin1(sub));
    // The runtime folder gets owner-only rights (0700), as the XDG base directory rules ask of it;
    // Qt warns about a runtime folder with wider rights.
    QFile::setPermissions(base + QStringLiteral("/runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    setVariable("QIV_HOME", base + QStringLiteral("/home"));
    setVariable("XDG_CACHE_HOME", base + QStringLiteral("/cache"));
    setVariable("XDG_RUNTIME_DIR", base + QStringLiteral("/runtime"));
}

TempHome::~TempHome()
{
    // Each saved variable gets its earlier value back, and one that was unset before the test is
    // unset again.
    for (const auto &[name, value] : m_saved) {
        if (value)
            qputenv(name.constData(), *value);
        else
            qunsetenv(name.constData());
    }
    // By the system's bytes: Qt's removal cannot see a name that is not
    // valid UTF-8, and would leave the folder behind.
    std::error_code ignored;
    std::filesystem::remove_all(std::filesystem::path(QFile::encodeName(m_dir.path()).toStdString()), ignored);
}

void TempHome::setVariable(const char *name, const QString &value)
{
    // Only the first set of a name saves the old value, so setting the same name twice still
    // restores what was there before the TempHome.
    if (!m_saved.count(name))
        m_saved[name] = qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt;
    qputenv(name, value.toUtf8());
}

QString TempHome::writeFile(const QString &relativePath, const QByteArray &bytes) const
{
    // Parent folders are made first. The full path is returned even when the file could not be
    // opened, in which case nothing is written.
    const QString full = m_dir.path() + u'/' + relativePath;
    QDir().mkpath(QFileInfo(full).path());
    QFile file(full);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return full;
}

} // namespace qiv::test
