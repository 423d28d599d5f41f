// Moving a database built in a temporary folder into its place, over the old database of that name.
#pragma once

#include "platform/status.h"

#include <QString>

namespace qiv::building {

// Replaces the database at targetDta (the folder is made when missing) by the
// one at builtDta (a .dta path in a temporary folder) as a whole: whatever
// stops it, what is read next is all the old database or all the new one
// (dbfiles::finishPendingInstall; the order is in docs/formats). An old
// member the new database lacks, and an old member spelt in another letter
// case, are deleted; no other file of the target folder is touched. Both
// folders must be on one file system (the temporary folder is a sibling of
// the target).
Status installDatabase(const QString &builtDta, const QString &targetDta);

// Deletes the database's own member files (whatever their letter case),
// and nothing else.
Status removeMemberFiles(const QString &dta);

} // namespace qiv::building
