// Moving a database built in a temporary folder into its place, over the old database of that name.
#pragma once

#include "database/database_identity.h"
#include "database/member_files.h"
#include "platform/status.h"

#include <QList>
#include <QString>

#include <optional>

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
// expected, when given, is the target as the build found it: should another
// program have written it since (an add or an edit counts a write, an
// install gives a new install number), the install refuses and the target
// stays as that program left it, so nothing it said was done is lost. A
// reader that gave the same files their first stamp meanwhile changed
// nothing. The new database gets a stamp of its own.
Status installDatabase(const QString &builtDta, const QString &targetDta, const QList<dbfiles::Member> &produced,
    const std::optional<DatabaseIdentity> &expected = std::nullopt);

// What a dead writer left is settled before a build takes the stamp it
// compares at its install, and again before the install: an install cut
// short is finished (another program's new database, which this one must
// not replace without a word), an add cut short taken back (so the database
// is the one the build began over). Under the writer lock (taken here,
// waiting at most waitMs). A marker or a journal that fails its checks is
// never obeyed: Corruption says so, and the install then deletes them with
// the members they were about.
Status settleBeforeReplacing(const QString &targetDta, int waitMs = dbfiles::kLockWaitMs);

} // namespace qiv::building
