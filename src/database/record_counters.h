// The record counters: the first free record of a database's record files.
#pragma once

#include "database/member_files.h"
#include "platform/status.h"

#include <QString>

namespace qiv {

namespace dbfiles {
// The first free record of a member's record file (whole records + 1),
// opened as every reader opens it: 1 for a member the database lacks, which
// is not created. Why, when db names no database, or the database or the
// file cannot be opened or its size read: a count is never a guess.
Result<qint64> firstFreeRecord(const QString &db, Member member);
} // namespace dbfiles

namespace mainMdl {
// The number of the first free record of N.dta, N.wrd and N.pth: the number
// of whole records + 1 (1 for an empty or missing file; a trailing partial
// record does not count); why, when it cannot be told (firstFreeRecord).
Result<qint64> CountDtaRecords(const QString &db);
Result<qint64> CountWrdRecords(const QString &db);
Result<qint64> CountPthRecords(const QString &db);
} // namespace mainMdl

} // namespace qiv
