// In-place record edits through the record layer, each on the database its rows were listed from.
#include "maintenance/record_edit.h"

#include "database/coding.h"
#include "database/database_files.h"
#include "database/database_stamp.h"
#include "database/path_format.h"
#include "platform/vb.h"

namespace qiv::maintenance {

namespace {

Status changedSince(const QString &db)
{
    return Status::stale(QStringLiteral("The database %1 has changed since its records were listed.").arg(db));
}

Status writeRecord(RecordFile &file, qint64 n, QByteArray record, const std::function<void(QByteArray &)> &change)
{
    change(record);
    return file.write(n, record);
}

// Whether path record n holds the path (trimmed, as a field holds it).
Result<bool> pathRecordHolds(const QString &db, qint64 n, const QString &path)
{
    RecordFile pth = dbfiles::recordFile(db, dbfiles::Member::Pth);
    if (Status s = pth.open(RecordFile::Access::ReadExisting); !s.isOk())
        return s;
    const QByteArrayView record = pth.fetch(n);
    if (!pth.readStatus())
        return pth.readStatus();
    if (record.isEmpty()) {
        if (pth.contains(n))
            return Status::ioError(QStringLiteral("Record %1 of %2 cannot be read").arg(n).arg(pth.path()));
        return false;
    }
    QString stored;
    if (!coding::getTrimmedText(record, path_format::kPath, path_format::kPathWidth, &stored))
        return Status::ioError(QStringLiteral("Record %1 of %2 cannot be read").arg(n).arg(pth.path()));
    const QString wanted = vb::Trim(coding::fieldForm(vb::Trim(path), path_format::kPathWidth));
    return !wanted.isEmpty() && stored == wanted;
}

} // namespace

ListedDatabaseLock::ListedDatabaseLock(const QString &db, const DatabaseIdentity &listed)
    : m_writer(db)
{
    if (!m_writer) {
        m_status = m_writer.status();
        return;
    }
    // Taken under the lock: no install of another program lands between
    // this look and the write.
    const Result<DatabaseIdentity> now = DatabaseIdentity::of(db);
    if (!now)
        m_status = now.status();
    else if (!listed.matches(now.value()))
        m_status = changedSince(db);
    // Counted before the write, so that a build begun before it never
    // installs over it without a word.
    else if (const Result<dbfiles::DatabaseStamp> counted = dbfiles::countWrite(db); !counted)
        m_status = counted.status();
}

Status EditRecord(const QString &db, const DatabaseIdentity &listed, dbfiles::Member member, qint64 n,
    const std::function<void(QByteArray &record)> &change)
{
    if (n < 1)
        return Status::invalidArgument(QStringLiteral("Record %1 does not exist").arg(n));
    const ListedDatabaseLock lock(db, listed);
    if (!lock)
        return lock.status();
    RecordFile file = dbfiles::recordFile(db, member);
    if (Status s = file.open(RecordFile::Access::ReadWrite); !s.isOk())
        return s;
    const QByteArrayView old = file.fetch(n);
    if (!file.readStatus())
        return file.readStatus();
    if (old.isEmpty())
        return Status::notFound(QStringLiteral("Record %1 of %2 does not exist").arg(n).arg(file.path()));
    return writeRecord(file, n, old.toByteArray(), change);
}

Status EditDocumentRecord(
    const QString &db, const ListedDocument &listed, qint64 n, const std::function<void(QByteArray &record)> &change)
{
    if (n < 1)
        return Status::invalidArgument(QStringLiteral("Record %1 does not exist").arg(n));
    const ListedDatabaseLock lock(db, listed.database);
    if (!lock)
        return lock.status();
    // The record number is the row's document only while its path record
    // still names the row's path; a number past the last path record is no
    // document at all, and nothing is written there.
    const Result<bool> same = pathRecordHolds(db, n, listed.path);
    if (!same)
        return same.status();
    if (!same.value())
        return changedSince(db);
    RecordFile file = dbfiles::recordFile(db, dbfiles::Member::Dnf);
    if (Status s = file.open(RecordFile::Access::ReadWrite); !s.isOk())
        return s;
    const QByteArrayView old = file.fetch(n);
    if (!file.readStatus())
        return file.readStatus();
    if (!old.isEmpty())
        return writeRecord(file, n, old.toByteArray(), change);
    if (file.contains(n))
        return Status::ioError(QStringLiteral("Record %1 of %2 cannot be read").arg(n).arg(file.path()));
    // A document without an information record yet: the .DNF ends before it.
    return writeRecord(file, n, QByteArray(file.recordLength(), '\0'), change);
}

} // namespace qiv::maintenance
