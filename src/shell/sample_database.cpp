// Recognising the sample database and pointing its documents at the program's folder.
#include "shell/sample_database.h"

#include "database/database_files.h"
#include "database/database_lock.h"
#include "database/database_stamp.h"
#include "database/members_vouched.h"
#include "database/path_record.h"
#include "platform/vb.h"
#include "text_engine/string_helpers.h"

namespace qiv::sample {

bool isSampleDatabase(const QString &dtaPath)
{
    QString name = mdlStrings::GetFileName(dtaPath);
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot >= 0)
        name.truncate(dot);
    return vb::LCase(name) == u"sample";
}

Result<qint64> fixSamplePaths(const QString &dtaPath, const QString &programFolder)
{
    const dbfiles::WriterLock writer(dtaPath);
    if (!writer)
        return writer.status();
    if (Status settled = dbfiles::settleDatabase(dtaPath); !settled)
        return settled;
    RecordFile file = dbfiles::recordFile(dtaPath, dbfiles::Member::Pth);
    if (Status opened = file.open(RecordFile::Access::ReadWrite); !opened)
        return opened;
    const QString placeholder = QString::fromUtf16(kPlaceholder);
    const QString replacement = programFolder + u'/';
    // Every record to fix is read first: one write of the database, counted
    // with the print its paths will have, then the records written.
    QList<std::pair<qint64, PathRecord>> fixes;
    QList<dbfiles::PendingWrite> pending;
    const qint64 count = file.recordCount();
    for (qint64 n = 1; n <= count; ++n) {
        std::optional<PathRecord> record = file.tryRead<PathRecord>(n);
        // A record that cannot be read keeps its placeholder: the fix is not done.
        if (!record)
            return file.readStatus() ? Status::ioError(QStringLiteral("Record %1 of %2 cannot be read")
                                                           .arg(n)
                                                           .arg(file.path()))
                                     : file.readStatus();
        QString path = vb::Trim(record->Path);
        if (!path.contains(placeholder))
            continue;
        path.replace(placeholder, replacement);
        record->Path = path;
        fixes.append({ n, *record });
        pending.append({ dbfiles::Member::Pth, { (n - 1) * file.recordLength(), record->encode() } });
    }
    if (fixes.isEmpty())
        return qint64(0);
    if (Status counted = dbfiles::countWrite(dtaPath, pending).status(); !counted)
        return counted;
    for (const auto &[n, record] : fixes)
        if (Status written = file.writeRecord(n, record); !written)
            return written;
    return qint64(fixes.size());
}

} // namespace qiv::sample
