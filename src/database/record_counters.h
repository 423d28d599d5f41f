// The record counters: the first free record of a database's record files.
#pragma once

#include "database/member_files.h"

#include <QString>

namespace qiv {

namespace dbfiles {
// The first free record of a member's record file (whole records + 1),
// opening the file as every reader does (it is created empty when missing and
// its folder exists); 0 when it cannot be opened or db names no database.
qint64 firstFreeRecord(const QString &db, Member member);
} // namespace dbfiles

namespace mainMdl {
// The number of the first free record of N.dta, N.wrd and N.pth: the number
// of whole records + 1 (1 for an empty or new file; a trailing partial record
// does not count); 0 when the file cannot be opened.
qint64 CountDtaRecords(const QString &db);
qint64 CountWrdRecords(const QString &db);
qint64 CountPthRecords(const QString &db);
} // namespace mainMdl

} // namespace qiv
