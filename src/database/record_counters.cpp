// Counting records from the file size: the first free record number.
#include "database/record_counters.h"

#include "database/opened_database.h"

namespace qiv {

Result<qint64> dbfiles::firstFreeRecord(const QString &db, Member member)
{
    // Opened as any reader opens it; an open that fails passes on its status instead of a count.
    const Result<RecordFile> file = OpenedDatabase(db).read(member);
    if (!file)
        return file.status();
    return file.value().firstFreeRecord();
}

// The three counters differ only in the member they count.
Result<qint64> mainMdl::CountDtaRecords(const QString &db)
{
    return dbfiles::firstFreeRecord(db, dbfiles::Member::Dta);
}
Result<qint64> mainMdl::CountWrdRecords(const QString &db)
{
    return dbfiles::firstFreeRecord(db, dbfiles::Member::Wrd);
}
Result<qint64> mainMdl::CountPthRecords(const QString &db)
{
    return dbfiles::firstFreeRecord(db, dbfiles::Member::Pth);
}

} // namespace qiv
