// Replacing a database's member files by those of a newly built one, as a whole.
#include "building/database_install.h"

#include "database/member_files.h"
#include "database/pending_install.h"
#include "platform/fault_point.h"
#include "platform/system_error.h"
#include "platform/text_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace qiv::building {

namespace {

using dbfiles::Member;

QString canonicalPath(const QString &dta, Member member)
{
    const QFileInfo info(dta);
    return info.dir().filePath(info.completeBaseName() + u'.' + dbfiles::canonicalExtension(member));
}

// New members that wait with no marker belong to an install that never
// began: the old database is the whole one, and they go.
void removeWaitingMembers(const QString &targetDta)
{
    for (Member member : dbfiles::kAllMembers)
        QFile::remove(dbfiles::pendingMemberPath(targetDta, member));
}

Status deleteFile(const QString &path)
{
    if (!faults::pass("delete") || !QFile::remove(path))
        return Status::ioError(QStringLiteral("Cannot delete %1: %2").arg(path, systemErrorText()));
    return Status::ok();
}

} // namespace

Status removeMemberFiles(const QString &dta)
{
    // Finished first, so that no waiting member comes back after the deletion.
    if (Status finished = dbfiles::finishPendingInstall(dta); !finished)
        return finished;
    removeWaitingMembers(dta);
    for (Member member : dbfiles::kAllMembers)
        for (const QString &path : dbfiles::memberSpellings(dta, member))
            if (Status deleted = deleteFile(path); !deleted)
                return deleted;
    return Status::ok();
}

Status installDatabase(const QString &builtDta, const QString &targetDta)
{
    const QString folder = QFileInfo(targetDta).absolutePath();
    if (!QDir().mkpath(folder))
        return Status::ioError(QStringLiteral("Cannot make the folder %1: %2").arg(folder, systemErrorText()));
    if (Status finished = dbfiles::finishPendingInstall(targetDta); !finished)
        return finished;
    removeWaitingMembers(targetDta);

    // First every new member is moved beside the old database under a
    // waiting name; a failure or a kill here leaves the old one whole.
    QStringList extensions;
    for (Member member : dbfiles::kAllMembers) {
        const QString built = canonicalPath(builtDta, member);
        if (!QFileInfo::exists(built))
            continue;
        const QString waiting = dbfiles::pendingMemberPath(targetDta, member);
        if (!faults::pass("rename")
            || std::rename(QFile::encodeName(built).constData(), QFile::encodeName(waiting).constData()) != 0) {
            const Status failed =
                Status::ioError(QStringLiteral("Cannot move %1 to %2: %3").arg(built, waiting, systemErrorText()));
            removeWaitingMembers(targetDta);
            return failed;
        }
        extensions.append(dbfiles::canonicalExtension(member));
    }
    // The marker, written whole in one step, is the moment the new database
    // replaces the old: from then on whoever comes next finishes the moves.
    const QString marker = dbfiles::installMarkerPath(targetDta);
    if (!faults::pass("write") || !textfile::writeSystemLines(marker, extensions)) {
        const Status failed = Status::ioError(QStringLiteral("Cannot write %1: %2").arg(marker, systemErrorText()));
        removeWaitingMembers(targetDta);
        return failed;
    }
    if (Status finished = dbfiles::finishPendingInstall(targetDta); !finished)
        return Status::ioError(
            finished.message() + QStringLiteral("\r\nThe new database is put in place when it is next opened."));
    return Status::ok();
}

} // namespace qiv::building
