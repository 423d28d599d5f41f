// The record files of a database, found from its .dta path.
#pragma once

#include "database/member_files.h"
#include "database/record_file.h"

namespace qiv::dbfiles {

// Whether db can name a database: not empty, and the last element of the path
// holds a "." (whose extension is replaced to find the members). Nothing is
// opened or created for a path that names no database.
bool namesDatabase(const QString &db);

// The record length of a member file; 0 for the category tree, a text file.
qsizetype recordLength(Member member);

// The member's record file (not yet opened), as findMemberPath finds it,
// for the writers (which open it to write, creating it when missing; readers
// take their members from an OpenedDatabase); one whose open fails with the
// reason when the folder had to be listed and could not be; a file with no
// path, which never opens, when db names no database.
RecordFile recordFile(const QString &db, Member member);

} // namespace qiv::dbfiles
