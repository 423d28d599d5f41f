// A fresh program folder (and private per-user folders) for one test.
#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <map>
#include <optional>

namespace qiv::test {

// Points QIV_HOME, the cache and the runtime folder at a new temporary folder
// for as long as it lives, and puts the old values back after.
class TempHome {
public:
    TempHome();
    ~TempHome();
    TempHome(const TempHome &) = delete;
    TempHome &operator=(const TempHome &) = delete;

    QString path() const { return m_dir.path(); }
    QString home() const { return m_dir.path() + QStringLiteral("/home"); }
    // Writes bytes to a file below the temporary folder, making its folders.
    QString writeFile(const QString &relativePath, const QByteArray &bytes) const;

private:
    void setVariable(const char *name, const QString &value);
    QTemporaryDir m_dir;
    std::map<QByteArray, std::optional<QByteArray>> m_saved;
};

} // namespace qiv::test
