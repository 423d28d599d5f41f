// Finishing a database install that was cut short.
#include "database/pending_install.h"

#include "database/add_journal.h"
#include "database/companion_path.h"
#include "database/install_marker.h"
#include "database/database_lock.h"
#include "platform/fault_point.h"
#include "platform/system_error.h"
#include "platform/text_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>

#include <algorithm>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qiv::dbfiles {
namespace {

QFileInfo dtaInfo(const QString &dtaPath)
{
    // The name is what is left of the last element once its extension goes.
    const QFileInfo info(dtaPath);
    const QString name = info.fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    return QFileInfo(info.dir(), dot < 0 ? name : name.left(dot));
}

QString folderOf(const QString &dtaPath)
{
    return dtaInfo(dtaPath).absolutePath();
}

bool present(const QString &path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

Status removeFile(const QString &path)
{
    if (!faults::pass("delete") || (::remove(QFile::encodeName(path).constData()) != 0 && errno != ENOENT))
        return Status::ioError(QStringLiteral("Cannot delete %1: %2").arg(path, systemErrorText()));
    return Status::ok();
}

QMutex g_finishing;

} // namespace

Status syncFile(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    const bool synced = fd >= 0 && ::fsync(fd) == 0;
    const int failure = errno;
    if (fd >= 0)
        ::close(fd);
    if (!synced)
        return Status::ioError(QStringLiteral("Cannot write %1 to the disk: %2").arg(path, systemErrorText(failure)));
    return Status::ok();
}

bool installPending(const QString &dtaPath)
{
    return !dtaPath.isEmpty() && present(installMarkerPath(dtaPath));
}

void removeLeftTemporaries(const QString &dtaPath)
{
    const QFileInfo base = dtaInfo(dtaPath);
    const QDir dir = base.dir();
    const QString marker = QStringLiteral("..") + base.fileName() + QStringLiteral(".install-");
    const QString journal = QStringLiteral("..") + base.fileName() + QStringLiteral(".add-");
    for (const QString &entry : dir.entryList({marker + u'*', journal + u'*'}, QDir::Files | QDir::System | QDir::Hidden))
        if (entry.startsWith(marker) || entry.startsWith(journal))
            ::unlink(QFile::encodeName(dir.filePath(entry)).constData());
}

QString canonicalMemberPath(const QString &dtaPath, Member member)
{
    const QFileInfo base = dtaInfo(dtaPath);
    return base.dir().filePath(base.fileName() + u'.' + canonicalExtension(member));
}

QString installMarkerPath(const QString &dtaPath)
{
    return companionPath(dtaPath, QStringLiteral("install"));
}

QString pendingMemberPath(const QString &dtaPath, Member member)
{
    const QFileInfo base = dtaInfo(dtaPath);
    return base.dir().filePath(u'.' + base.fileName() + u'.' + canonicalExtension(member) + QStringLiteral(".new"));
}

QStringList memberSpellings(const QString &dtaPath, Member member)
{
    const QFileInfo base = dtaInfo(dtaPath);
    const QString wanted = base.fileName() + u'.' + canonicalExtension(member);
    QStringList found;
    const QDir dir = base.dir();
    for (const QString &entry : dir.entryList(QDir::Files | QDir::System | QDir::Hidden))
        if (entry.compare(wanted, Qt::CaseInsensitive) == 0)
            found.append(dir.filePath(entry));
    return found;
}

Status finishPendingInstall(const QString &dtaPath, int waitMs)
{
    const QString marker = installMarkerPath(dtaPath);
    if (dtaPath.isEmpty() || !present(marker))
        return Status::ok();
    // A marker seen under the writer lock has no live install of another
    // program behind it (a live one holds the lock).
    const WriterLock writer(dtaPath, waitMs);
    if (!writer)
        return writer.status();
    if (!present(marker))
        return Status::ok();
    const QMutexLocker lock(&g_finishing);
    const auto lines = textfile::readSystemLines(marker);
    if (!lines)
        return present(marker)
            ? Status::ioError(QStringLiteral("Cannot read %1: %2").arg(marker, systemErrorText()))
            : Status::ok();
    const Result<QList<MarkedMember>> marked = checkInstallMarker(*lines, dtaPath);
    if (!marked)
        return Status::corruption(QStringLiteral("The install marker %1 is damaged: %2. The database is left as it is.")
                                      .arg(marker, marked.status().message()));
    for (Member member : kAllMembers) {
        const QString target = canonicalMemberPath(dtaPath, member);
        const bool inNew = std::any_of(marked.value().cbegin(), marked.value().cend(),
            [&](const MarkedMember &m) { return m.member == member; });
        for (const QString &old : memberSpellings(dtaPath, member))
            if (old != target || !inNew)
                if (Status removed = removeFile(old); !removed)
                    return removed;
        const QString pending = pendingMemberPath(dtaPath, member);
        if (!inNew || !present(pending))
            continue;
        // rename(2) puts the new member in the old one's place in one step.
        if (!faults::pass("rename")
            || std::rename(QFile::encodeName(pending).constData(), QFile::encodeName(target).constData()) != 0)
            return Status::ioError(QStringLiteral("Cannot move %1 to %2: %3").arg(pending, target, systemErrorText()));
    }
    // The renames reach the disk before the marker that would redo them goes.
    if (Status synced = syncFile(folderOf(dtaPath)); !synced)
        return synced;
    // An add journal beside a marker was written for the members now
    // replaced: replayed over the new ones it would corrupt them.
    if (Status dropped = removeFile(addJournalPath(dtaPath)); !dropped)
        return dropped;
    return removeFile(marker);
}

} // namespace qiv::dbfiles
