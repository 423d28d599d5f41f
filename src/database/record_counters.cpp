// Counting records from the file size: the first free record number.
#include "database/record_counters.h"

#include "database/opened_database.h"

namespace qiv {

qint64 dbfiles::firstFreeRecord(const QString &db, Member member)
{
    const Result<RecordFile> file = OpenedDatabase(db).read(member);
    return file ? file.value().firstFreeRecord() : 0;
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
