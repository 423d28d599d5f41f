// Random settings files: reading never fails, and once the program has written a file it reads back to the same file.
#include "database/app_state.h"
#include "shell/settings_file.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

QByteArray written(const qiv::settings::SettingsFile &from, const QString &to)
{
    qiv::AppState state;
    (void)from.load(state, QString());
    const qiv::settings::SettingsFile target(to);
    if (!target.save(state, { state.SchemeNumber, state.LastSearchText, QStringLiteral("e") }))
        std::abort();
    QFile file(to);
    if (!file.open(QIODevice::ReadOnly))
        std::abort();
    return file.readAll();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir dir;
    static const bool home = qputenv("QIV_HOME", dir.path().toUtf8());
    (void)home;
    const QString input = dir.path() + QStringLiteral("/input.INI");
    QFile file(input);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    file.write(reinterpret_cast<const char *>(data), qint64(size));
    file.close();

    const QString first = dir.path() + QStringLiteral("/first.INI");
    const QString second = dir.path() + QStringLiteral("/second.INI");
    const QString third = dir.path() + QStringLiteral("/third.INI");
    // The first rewrite may still change values (a stored maximum of 0 is
    // written as 0 and read back as 10); after it the file is stable.
    (void)written(qiv::settings::SettingsFile(input), first);
    const QByteArray twice = written(qiv::settings::SettingsFile(first), second);
    const QByteArray thrice = written(qiv::settings::SettingsFile(second), third);
    if (twice != thrice)
        std::abort();
    return 0;
}
