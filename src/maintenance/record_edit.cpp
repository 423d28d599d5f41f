// In-place record edits through the record layer, each on the database its rows were listed from.
#include "maintenance/record_edit.h"

#include "database/coding.h"
#include "database/database_stamp.h"
#include "database/opened_database.h"
#include "database/path_format.h"
#include "platform/vb.h"

namespace qiv::maintenance {

namespace {

Status writeRecord(const OpenedDatabase &opened, dbfiles::Member member, RecordFile &file, qint64 n,
    QByteArray record, const std::function<void(QByteArray &)> &change)
{
    change(record);
    // A word or a path edited in place is part of what the stamp describes.
    if (Status counted = opened.countWrite({ { member, { (n - 1) * file.recordLength(), record } } }); !counted)
        return counted;
    return file.write(n, record);
}

// Whether path record n holds the path (trimmed, as a field holds it).
Result<bool> pathRecordHolds(const OpenedDatabase &db, qint64 n, const QString &path)
{
    Result<RecordFile> opened = db.read(dbfiles::Member::Pth, OpenedDatabase::Missing::NotFound);
    if (!opened)
        return opened.status();
    RecordFile &pth = opened.value();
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

Status EditRecord(const QString &db, const DatabaseIdentity &listed, dbfiles::Member member, qint64 n,
    const std::function<void(QByteArray &record)> &change)
{
    if (n < 1)
        return Status::invalidArgument(QStringLiteral("Record %1 does not exist").arg(n));
    const OpenedDatabase opened(db, listed, OpenedDatabase::Lock::Writer);
    Result<RecordFile> written = opened.write(member);
    if (!written)
        return written.status();
    RecordFile &file = written.value();
    const QByteArrayView old = file.fetch(n);
    if (!file.readStatus())
        return file.readStatus();
    if (old.isEmpty())
        return Status::notFound(QStringLiteral("Record %1 of %2 does not exist").arg(n).arg(file.path()));
    return writeRecord(opened, member, file, n, old.toByteArray(), change);
}

Status EditDocumentRecord(
    const QString &db, const ListedDocument &listed, qint64 n, const std::function<void(QByteArray &record)> &change)
{
    if (n < 1)
        return Status::invalidArgument(QStringLiteral("Record %1 does not exist").arg(n));
    const OpenedDatabase opened(db, listed.database, OpenedDatabase::Lock::Writer);
    if (!opened)
        return opened.status();
    // The record number is the row's document only while its path record
    // still names the row's path; a number past the last path record is no
    // document at all, and nothing is written there.
    const Result<bool> same = pathRecordHolds(opened, n, listed.path);
    if (!same)
        return same.status();
    if (!same.value())
        return OpenedDatabase::changedSinceListed();
    Result<RecordFile> written = opened.write(dbfiles::Member::Dnf);
    if (!written)
        return written.status();
    RecordFile &file = written.value();
    const QByteArrayView old = file.fetch(n);
    if (!file.readStatus())
        return file.readStatus();
    if (!old.isEmpty())
        return writeRecord(opened, dbfiles::Member::Dnf, file, n, old.toByteArray(), change);
    if (file.contains(n))
        return Status::ioError(QStringLiteral("Record %1 of %2 cannot be read").arg(n).arg(file.path()));
    // A document without an information record yet: the .DNF ends before it.
    return writeRecord(opened, dbfiles::Member::Dnf, file, n, QByteArray(file.recordLength(), '\0'), change);
}

} // namespace qiv::maintenance
