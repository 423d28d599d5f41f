// Moving a database built in a temporary folder into its place, over the old database of that name.
#pragma once

#include "database/member_files.h"
#include "platform/status.h"

#include <QList>
#include <QString>

namespace qiv::building {

// Replaces the database at targetDta (the folder is made when missing) by the
// one at builtDta (a .dta path in a staging folder inside the target's
// folder) as a whole, under the database's writer lock: whatever stops it,
// what is read next is all the old database or all the new one
// (dbfiles::finishPendingInstall; the order is in docs/formats). produced
// names the members the build made: one that is missing fails the install,
// and the old database stays whole. An old member the new database lacks,
// and an old member spelt in another letter case, are deleted; no other file
// of the target folder is touched. Both folders must be on one file system.
Status installDatabase(const QString &builtDta, const QString &targetDta, const QList<dbfiles::Member> &produced);

// Deletes the database's own member files (whatever their letter case),
// and nothing else, under the writer lock.
Status removeMemberFiles(const QString &dta);

} // namespace qiv::building
