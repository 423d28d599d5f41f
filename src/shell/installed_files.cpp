// Copying the installed defaults into the program's folder.
#include "shell/installed_files.h"

#include "platform/program_folders.h"
#include "shell/word_lists.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace qiv::installed {

QStringList programFileNames()
{
    return { QString::fromUtf16(wordlists::kBlockList), QString::fromUtf16(wordlists::kAlertList) };
}

QStringList installMissingProgramFiles()
{
    const QString from = folders::resourcesFolder();
    const QString to = folders::programFolder();
    QStringList copied;
    for (const QString &name : programFileNames()) {
        const QString target = to + u'/' + name;
        // A dangling link counts as present: it is the user's, not ours to replace.
        const QFileInfo targetInfo(target);
        if (targetInfo.exists() || targetInfo.isSymLink())
            continue;
        const QString source = from + u'/' + name;
        if (!QFileInfo(source).isFile())
            continue;
        QDir().mkpath(QFileInfo(target).path());
        if (!QFile::copy(source, target))
            continue;
        // The installed copy may be read-only; the user's copy is theirs to edit.
        QFile::setPermissions(
            target, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
        copied.append(name);
    }
    return copied;
}

} // namespace qiv::installed
