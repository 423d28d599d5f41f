// In-place record edits through the record layer.
#include "maintenance/record_edit.h"

#include "database/database_files.h"
#include "database/database_lock.h"

namespace qiv::maintenance {

Status EditRecord(const QString &db, dbfiles::Member member, qint64 n,
    const std::function<void(QByteArray &record)> &change, PastEnd pastEnd)
{
    if (n < 1)
        return Status::invalidArgument(QStringLiteral("Record %1 does not exist").arg(n));
    const dbfiles::WriterLock writer(db);
    if (!writer)
        return writer.status();
    RecordFile file = dbfiles::recordFile(db, member);
    if (Status s = file.open(RecordFile::Access::ReadWrite); !s.isOk())
        return s;
    const QByteArrayView old = file.fetch(n);
    QByteArray record;
    if (!old.isEmpty())
        record = old.toByteArray();
    else if (pastEnd == PastEnd::ZeroRecord)
        record = QByteArray(file.recordLength(), '\0');
    else
        return Status::notFound(QStringLiteral("Record %1 of %2 does not exist").arg(n).arg(file.path()));
    change(record);
    return file.write(n, record);
}

} // namespace qiv::maintenance
