// Program, resource and private work folders.
#include "platform/program_folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <unistd.h>

namespace qiv::folders {
namespace {

// Strips every trailing slash but keeps a lone root: "/a//" gives "/a", and "/" stays "/".
QString withoutTrailingSlash(QString path)
{
    while (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    return path;
}

} // namespace

// Falls back in order to the environment variable, then the per-user data location, then a fixed
// folder under home; a failed mkpath is not reported, so the folder returned may not exist.
QString programFolder()
{
    QString folder = qEnvironmentVariable("QIV_HOME");
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (folder.isEmpty())
        folder = QDir::homePath() + QStringLiteral("/.local/share/Qiv");
    folder = withoutTrailingSlash(QDir::cleanPath(folder));
    QDir().mkpath(folder);
    return folder;
}

QString resourcesFolder()
{
    const QString fromEnvironment = qEnvironmentVariable("QIV_RESOURCES");
    if (!fromEnvironment.isEmpty())
        return withoutTrailingSlash(QDir::cleanPath(fromEnvironment));
    // applicationDirPath needs an application object, so without one the installed share folder is
    // not looked for and the build's folder is used.
    if (QCoreApplication::instance()) {
        const QString installed = QCoreApplication::applicationDirPath() + QStringLiteral("/../share/qiv");
        if (QFileInfo(installed).isDir())
            return QDir::cleanPath(installed);
    }
    return QStringLiteral(QIV_RESOURCES_DIR);
}

bool ensurePrivateFolder(const QString &path)
{
    if (path.isEmpty())
        return false;
    QFileInfo info(path);
    if (!info.exists()) {
        if (!QDir().mkpath(path))
            return false;
        info = QFileInfo(path);
    }
    // Refuses a link, a non-folder or another user's folder, so an existing path made by someone
    // else is never adopted; only then are permissions narrowed to the owner, which also tightens
    // a folder mkpath has just made.
    if (info.isSymLink() || !info.isDir() || info.ownerId() != ::getuid())
        return false;
    const auto privateMode = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                             | QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser;
    return QFile::setPermissions(path, privateMode);
}

QString workFolder()
{
    QString base = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (base.isEmpty())
        base = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/Qiv");
    const QString folder = withoutTrailingSlash(QDir::cleanPath(base + QStringLiteral("/Qiv3")));
    return ensurePrivateFolder(folder) ? folder : QString();
}

QString textCacheFolder()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (base.isEmpty())
        return {};
    // The parent Qiv folder is made private first, then Qiv2 inside it; either one failing gives
    // an empty path.
    const QString owner = withoutTrailingSlash(QDir::cleanPath(base + QStringLiteral("/Qiv")));
    if (!ensurePrivateFolder(owner))
        return {};
    const QString folder = owner + QStringLiteral("/Qiv2");
    return ensurePrivateFolder(folder) ? folder : QString();
}

} // namespace qiv::folders
