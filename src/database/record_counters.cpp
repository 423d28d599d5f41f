// Counting records from the file size: the first free record number.
#include "database/record_counters.h"

#include "database/database_files.h"

namespace qiv {

qint64 dbfiles::firstFreeRecord(const QString &db, Member member)
{
    RecordFile file = recordFile(db, member);
    if (!file.open().isOk())
        return 0;
    return file.firstFreeRecord();
}

qint64 mainMdl::CountDtaRecords(const QString &db)
{
    return dbfiles::firstFreeRecord(db, dbfiles::Member::Dta);
}
qint64 mainMdl::CountWrdRecords(const QString &db)
{
    return dbfiles::firstFreeRecord(db, dbfiles::Member::Wrd);
}
qint64 mainMdl::CountPthRecords(const QString &db)
{
    return dbfiles::firstFreeRecord(db, dbfiles::Member::Pth);
}

} // namespace qiv
