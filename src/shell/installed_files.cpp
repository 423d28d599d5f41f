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

#include <algorithm>

namespace qiv::installed {

namespace {

// The sample database's files: its members and its stamp.
QStringList sampleDatabaseNames()
{
    const QString dta = folders::resourcesFolder() + QStringLiteral("/Sample.dta");
    if (!QFileInfo(dta).isFile())
        return {};
    QStringList names;
    for (const QString &member : dbfiles::databaseFiles(dta).valueOr({}))
        names.append(QFileInfo(member).fileName());
    return names;
}

// The sample database's files and the documents its installed path file
// names under the placeholder, so the copy in the program's folder is whole
// once its paths are pointed there.
QStringList sampleFileNames()
{
    const QString dta = folders::resourcesFolder() + QStringLiteral("/Sample.dta");
    if (!QFileInfo(dta).isFile())
        return {};
    QStringList names = sampleDatabaseNames();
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
    // A dangling link counts as present: it is the user's, not ours to replace.
    const auto present = [&](const QString &name) {
        const QFileInfo targetInfo(to + u'/' + name);
        return targetInfo.exists() || targetInfo.isSymLink();
    };
    // The sample database goes in whole or not at all: one member of the
    // installed one beside the user's others would be a database of two.
    const QStringList database = sampleDatabaseNames();
    const Result<dbfiles::FoundMembers> found = dbfiles::findMembers(to + QStringLiteral("/Sample.dta"));
    const bool sampleThere = std::any_of(database.cbegin(), database.cend(), present)
        || (!found && found.status().code() != Status::Code::NotFound)
        || (found && std::any_of(std::begin(dbfiles::kAllMembers), std::end(dbfiles::kAllMembers),
            [&](dbfiles::Member m) { return found.value().has(m); }));
    QStringList copied;
    for (const QString &name : programFileNames()) {
        const QString target = to + u'/' + name;
        if (present(name) || (sampleThere && database.contains(name)))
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
