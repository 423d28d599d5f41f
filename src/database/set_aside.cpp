// Setting leftovers aside, finding one set aside already, and removing them with their database.
#include "database/set_aside.h"

#include "database/add_journal.h"
#include "database/companion_file.h"
#include "database/pending_install.h"
#include "platform/fault_point.h"
#include "platform/folder_entries.h"
#include "platform/system_error.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

#include <sys/stat.h>

namespace qiv::dbfiles {
namespace {

// The mark between the companion's name and the time; setAsideNames finds set-aside files by this
// prefix.
const QString kSetAside = QStringLiteral(".set-aside-");

QString stampedName(const QString &path)
{
    // The UTC time down to milliseconds, so set-asides made at different moments in the same
    // second get different names.
    return path + kSetAside + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
}

// The names in the database's folder that begin with the companion's name
// and the set-aside mark, as text: a name with wildcard characters in it
// ("Notes[1]") is never taken for a pattern.
QStringList setAsideNames(const QString &folder, const QString &companionName, int *error)
{
    // A listing error is handed back through *error, and the names are taken from whatever entries
    // the listing holds.
    const folderentries::Listing listing = folderentries::list(folder);
    *error = listing.error;
    QStringList names;
    for (const folderentries::Entry &entry : listing.entries)
        if (entry.name.startsWith(companionName + kSetAside))
            names.append(entry.name);
    return names;
}

// Uses lstat, so a symbolic link is unlinked itself and never followed; a folder is emptied first
// and then removed. Failures are ignored.
void removeTree(const QString &path)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return;
    if (S_ISDIR(st.st_mode)) {
        for (const folderentries::Entry &entry : folderentries::list(path).entries)
            removeTree(path + u'/' + entry.name);
        ::rmdir(QFile::encodeName(path).constData());
        return;
    }
    ::unlink(QFile::encodeName(path).constData());
}

} // namespace

Result<QString> setAside(const QStringList &files)
{
    QStringList there;
    // A file that is not there (ENOENT) is passed over. Any other lstat failure stops the call
    // before anything has been moved.
    for (const QString &file : files) {
        struct stat st {};
        if (::lstat(QFile::encodeName(file).constData(), &st) == 0)
            there.append(file);
        else if (errno != ENOENT)
            return Status::ioError(QStringLiteral("%1 cannot be looked at: %2").arg(file, systemErrorText()));
    }
    if (there.isEmpty())
        return QString();
    // The new name is made from the first file that is there, so a missing journal or marker does
    // not change the scheme.
    const QString aside = stampedName(there.front());
    if (there.size() == 1) {
        if (Status moved = moveFile(there.front(), aside); !moved)
            return moved;
        return aside;
    }
    // The "write" fault point lets a test make this step fail. The 0700 folder is open to its
    // owner only.
    if (!faults::pass("write") || ::mkdir(QFile::encodeName(aside).constData(), 0700) != 0)
        return Status::ioError(QStringLiteral("Cannot make the folder %1: %2").arg(aside, systemErrorText()));
    // Each file keeps its own name inside the folder. A failure part way leaves the files already
    // moved inside it.
    for (const QString &file : there)
        if (Status moved = moveFile(file, aside + u'/' + QFileInfo(file).fileName()); !moved)
            return moved;
    return aside;
}

Result<bool> setAsideAlready(const QString &journal, const QByteArray &bytes)
{
    // A set-aside copy counts only when its bytes are exactly these bytes, read with a cap of
    // their own length.
    return setAsideWhole(journal, bytes.size(), [&](QByteArrayView kept) { return kept == bytes; });
}

Result<bool> setAsideWhole(const QString &leftover, qint64 cap, const std::function<bool(QByteArrayView)> &whole)
{
    const QFileInfo info(leftover);
    int error = 0;
    const QStringList names = setAsideNames(info.absolutePath(), info.fileName(), &error);
    if (error != 0)
        return Status::ioError(
            QStringLiteral("Cannot list the folder %1: %2").arg(info.absolutePath(), systemErrorText(error)));
    for (const QString &name : names) {
        // One set aside with the files that waited with it is in a folder of that name.
        QString path = info.dir().filePath(name);
        // A folder that is not a link holds the files set aside together, so the leftover's own
        // name is looked for inside it.
        if (const QFileInfo aside(path); aside.isDir() && !aside.isSymLink())
            path += u'/' + info.fileName();
        // A copy that cannot be read, or reads empty, is passed over rather than failing the
        // check, since an empty one proves nothing about the whole leftover.
        const Result<QByteArray> kept = readCompanion(path, cap, QStringLiteral("it"));
        if (kept && !kept.value().isEmpty() && whole(kept.value()))
            return true;
    }
    return false;
}

void removeSetAside(const QString &dtaPath)
{
    // Covers both kinds of companion. Listing errors are ignored here, so whatever can be listed
    // is still removed.
    for (const QString &companion : { addJournalPath(dtaPath), installMarkerPath(dtaPath) }) {
        const QFileInfo info(companion);
        int error = 0;
        for (const QString &name : setAsideNames(info.absolutePath(), info.fileName(), &error))
            removeTree(info.dir().filePath(name));
    }
}

} // namespace qiv::dbfiles
