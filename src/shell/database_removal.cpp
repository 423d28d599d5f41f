// Deleting exactly the files that make up a database.
#include "shell/database_removal.h"

#include "building/staged_database.h"
#include "database/add_journal.h"
#include "database/database_lock.h"
#include "database/member_files.h"
#include "database/database_stamp.h"
#include "database/pending_install.h"
#include "database/set_aside.h"
#include "platform/vb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace qiv::dbremoval {

namespace {

QString fileNameWithoutExtension(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? name : name.left(dot);
}

QString resolvedFolder(const QString &path)
{
    const QString folder = QFileInfo(path).absolutePath();
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(folder) : canonical;
}

// A link counts as there even when what it points at is gone.
bool present(const QString &path)
{
    const QFileInfo info(path);
    return info.isSymLink() || info.isFile();
}

// The backup set's ".dta" beside the database: "NBAK.dta".
QString backupOf(const QString &dtaPath)
{
    return QFileInfo(dtaPath).absolutePath() + u'/' + fileNameWithoutExtension(dtaPath) + u"BAK.dta"_s;
}

QStringList filesOf(const QString &dtaPath)
{
    QStringList files;
    for (dbfiles::Member m : dbfiles::kAllMembers)
        if (const QString p = dbfiles::memberPath(dtaPath, m); present(p))
            files.append(p);
    const QString backup = backupOf(dtaPath);
    for (dbfiles::Member m : { dbfiles::Member::Dta, dbfiles::Member::Wrd, dbfiles::Member::Pth, dbfiles::Member::Dnf })
        if (const QString p = dbfiles::memberPath(backup, m); present(p))
            files.append(p);
    // The stamps travel with the members, and go with them.
    for (const QString &database : { dtaPath, backup })
        if (const QString p = dbfiles::stampPath(database); present(p))
            files.append(p);
    return files;
}

} // namespace

bool sameDatabase(const QString &a, const QString &b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    return resolvedFolder(a) == resolvedFolder(b)
        && vb::LCase(fileNameWithoutExtension(a)) == vb::LCase(fileNameWithoutExtension(b));
}

Status removeDatabase(const QString &dtaPath)
{
    const QString folder = QFileInfo(dtaPath).absolutePath();
    if (QFileInfo(folder).isSymLink()) {
        if (!QFile::remove(folder))
            return Status::ioError(u"Cannot remove the link %1"_s.arg(folder));
        return Status::ok();
    }
    // No other program reads or writes the database while it goes.
    dbfiles::WriterLock writer(dtaPath);
    if (!writer)
        return writer.status();
    // A user's file under the stamp's name is no part of the database.
    for (const QString &database : { dtaPath, backupOf(dtaPath) })
        if (Status free = dbfiles::stampPlaceIsFree(dbfiles::stampPath(database)); !free)
            return free;
    QStringList failed;
    for (const QString &file : filesOf(dtaPath))
        if (!QFile::remove(file))
            failed.append(file);
    // Its hidden companions go with it: what a killed build or install left,
    // and last the lock file, once nothing of the database is left to guard.
    building::removeLeftStagingFolders(folder, fileNameWithoutExtension(dtaPath));
    dbfiles::removeLeftTemporaries(dtaPath);
    for (dbfiles::Member m : dbfiles::kAllMembers)
        QFile::remove(dbfiles::pendingMemberPath(dtaPath, m));
    // A marker or journal that could not be settled (a damaged one) is about
    // members that are gone now: left, it would be taken for a new database's.
    QFile::remove(dbfiles::installMarkerPath(dtaPath));
    QFile::remove(dbfiles::addJournalPath(dtaPath));
    dbfiles::removeSetAside(dtaPath);
    QFile::remove(dbfiles::pendingStampPath(dtaPath));
    QFile::remove(dbfiles::earlierStampPath(dtaPath));
    if (failed.isEmpty())
        writer.removeLockFile();
    QDir().rmdir(folder); // only when nothing else is left in it
    if (!failed.isEmpty())
        return Status::ioError(u"Cannot delete %1"_s.arg(failed.join(u", "_s)));
    return Status::ok();
}

} // namespace qiv::dbremoval
