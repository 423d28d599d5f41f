// Writes the records of a generated database, for the benchmarks of windows.
#pragma once

#include "database/member_files.h"
#include "database/record_appender.h"

namespace qiv::bench {

// Member `member` of the database `dta`, new, of `count` records: record n is make(n).
template <class Record, class Make>
bool writeRecords(const QString &dta, dbfiles::Member member, qint64 count, Make make)
{
    RecordAppender out(dbfiles::memberPath(dta, member), Record::kLength);
    if (!out.open(RecordAppender::Start::Truncate).isOk())
        return false;
    for (qint64 n = 1; n <= count; ++n)
        if (!out.appendRecord(make(n)).isOk())
            return false;
    return out.finish().isOk();
}

} // namespace qiv::bench
