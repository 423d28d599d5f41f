// Replacing a database's member files by those of a newly built one.
#include "building/database_install.h"

#include "database/member_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace qiv::building {

namespace {

using dbfiles::Member;

// Every file of the folder named like the member, in any letter case.
QStringList spellings(const QString &dta, Member member)
{
    const QFileInfo info(dta);
    const QString wanted = info.completeBaseName() + u'.' + dbfiles::canonicalExtension(member);
    QStringList found;
    const QDir dir = info.dir();
    for (const QString &entry : dir.entryList(QDir::Files | QDir::System | QDir::Hidden))
        if (entry.compare(wanted, Qt::CaseInsensitive) == 0)
            found.append(dir.filePath(entry));
    return found;
}

QString canonicalPath(const QString &dta, Member member)
{
    const QFileInfo info(dta);
    return info.dir().filePath(info.completeBaseName() + u'.' + dbfiles::canonicalExtension(member));
}

} // namespace

Status removeMemberFiles(const QString &dta)
{
    for (Member member : dbfiles::kAllMembers)
        for (const QString &path : spellings(dta, member))
            if (!QFile::remove(path))
                return Status::ioError(QStringLiteral("Cannot delete %1").arg(path));
    return Status::ok();
}

Status installDatabase(const QString &builtDta, const QString &targetDta)
{
    const QString folder = QFileInfo(targetDta).absolutePath();
    if (!QDir().mkpath(folder))
        return Status::ioError(QStringLiteral("Cannot make the folder %1").arg(folder));
    for (Member member : dbfiles::kAllMembers) {
        const QString target = canonicalPath(targetDta, member);
        for (const QString &old : spellings(targetDta, member))
            if (old != target && !QFile::remove(old))
                return Status::ioError(QStringLiteral("Cannot delete %1").arg(old));
        const QString built = canonicalPath(builtDta, member);
        if (!QFileInfo::exists(built)) {
            if (QFileInfo::exists(target) && !QFile::remove(target))
                return Status::ioError(QStringLiteral("Cannot delete %1").arg(target));
            continue;
        }
        // rename(2) replaces the old file in one step, so a reader sees the
        // old member or the new one, never none.
        if (std::rename(QFile::encodeName(built).constData(), QFile::encodeName(target).constData()) != 0)
            return Status::ioError(QStringLiteral("Cannot move %1 to %2").arg(built, target));
    }
    return Status::ok();
}

} // namespace qiv::building
