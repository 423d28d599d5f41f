// Listing and changing document paths.
#include "maintenance/path_edit.h"

#include "database/coding.h"
#include "database/database_files.h"
#include "database/opened_database.h"
#include "database/path_format.h"
#include "database/record_readers.h"
#include "maintenance/record_edit.h"
#include "platform/vb.h"

namespace qiv::maintenance {

// Scans the .pth records from record 1 in order and keeps one entry per record, so list index i
// holds record i + 1.
Result<QStringList> ListPaths(const QString &db)
{
    QStringList paths;
    const OpenedDatabase database(db);
    Result<RecordFile> opened = database.read(dbfiles::Member::Pth);
    // A database or .pth file that cannot be opened gives its status alone, with no list.
    if (!opened)
        return opened.status();
    RecordFile &pth = opened.value();
    // One buffer reused for every record; each record either overwrites it or clears it, so no
    // earlier path carries over.
    QString path;
    const Status scanned = pth.scan(1, [&](qint64, QByteArrayView record) {
        // A Path field that cannot be decoded lists as an empty string, which keeps the positions
        // of the records after it.
        if (!coding::getTrimmedText(record, path_format::kPath, path_format::kPathWidth, &path))
            path.clear();
        // A record the builder never wrote holds zero bytes, not a path.
        if (path.count(QChar(0)) == path.size())
            path.clear();
        paths.append(path);
        // Returning true lets the scan go on to the next record.
        return true;
    });
    // A scan stopped by a read error drops the entries gathered so far.
    if (!scanned)
        return scanned;
    return paths;
}

Result<PathChange> ChangePath(
    const QString &db, const DatabaseIdentity &listed, const QString &oldPath, const QString &newPath)
{
    // Both checks run before any lock or read, so a refused path leaves the files untouched;
    // record 0 in these outcomes means no record was chosen.
    if (vb::Trim(newPath).isEmpty())
        return PathChange { PathChange::Outcome::EmptyPath, 0 };
    if (!coding::fitsField(newPath, path_format::kPathWidth))
        return PathChange { PathChange::Outcome::TooLong, 0 };
    // The record found is the one written: no other program's write comes between.
    const OpenedDatabase lock(db, listed, OpenedDatabase::Lock::Writer);
    if (!lock)
        return lock.status();
    Status read;
    // n is the 1-based record number found under the writer lock, or 0 when no record holds the
    // old path.
    const qint64 n = mdlStrings::FindPathRecord(db, oldPath, &read);
    if (!read)
        return read;
    if (n == 0)
        return PathChange { PathChange::Outcome::NotFound, 0 };
    // EditRecord opens its own writer OpenedDatabase with the same identity and rewrites only the
    // Path field; every other byte of record n is written back as read.
    Status s = EditRecord(db, listed, dbfiles::Member::Pth, n,
        [&](QByteArray &record) { coding::putText(record, path_format::kPath, path_format::kPathWidth, newPath); });
    if (!s.isOk())
        return s;
    return PathChange { PathChange::Outcome::Changed, n };
}

} // namespace qiv::maintenance
