// Copying the installed defaults into the program's folder.
#include "shell/installed_files.h"

#include "database/database_files.h"
#include "database/member_files.h"
#include "database/path_record.h"
#include "platform/program_folders.h"
#include "platform/vb.h"
#include "shell/sample_database.h"
#include "shell/word_lists.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace qiv::installed {

namespace {

// The sample database's member files and the documents its installed path
// file names under the placeholder, so the copy in the program's folder is
// whole once its paths are pointed there.
QStringList sampleFileNames()
{
    const QString dta = folders::resourcesFolder() + QStringLiteral("/Sample.dta");
    if (!QFileInfo(dta).isFile())
        return {};
    QStringList names;
    for (const QString &member : dbfiles::databaseFiles(dta).valueOr({}))
        names.append(QFileInfo(member).fileName());
    RecordFile paths = dbfiles::recordFile(dta, dbfiles::Member::Pth);
    if (!paths.open(RecordFile::Access::ReadExisting))
        return names;
    const QString placeholder = QString::fromUtf16(sample::kPlaceholder);
    const qint64 count = paths.recordCount();
    for (qint64 n = 1; n <= count; ++n) {
        const std::optional<PathRecord> record = paths.tryRead<PathRecord>(n);
        if (!record)
            break;
        const QString path = vb::Trim(record->Path);
        // Only plain names below the folder: a damaged record must not name
        // a file outside it.
        if (!path.startsWith(placeholder))
            continue;
        const QString name = path.mid(placeholder.size());
        if (name.isEmpty() || name.split(u'/').contains(QStringLiteral("..")))
            continue;
        names.append(name);
    }
    return names;
}

} // namespace

QStringList programFileNames()
{
    return QStringList{QString::fromUtf16(wordlists::kBlockList), QString::fromUtf16(wordlists::kAlertList)}
           + sampleFileNames();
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
