// A database replaced as a whole: the new member files wait beside the old ones under a marker until all are moved.
#pragma once

#include "database/member_files.h"
#include "platform/status.h"

#include <QString>

namespace qiv::dbfiles {

// The marker of an install under way, beside the database: "." + name +
// ".install", listing the new database's member extensions one a line.
QString installMarkerPath(const QString &dtaPath);

// Where a new member waits for its move: "." + name + "." + extension + ".new".
QString pendingMemberPath(const QString &dtaPath, Member member);

// Every file of the database's folder named like the member, in any letter case.
QStringList memberSpellings(const QString &dtaPath, Member member);

// Moves each waiting member over the old one and deletes the old members the
// new database lacks, then the marker. Run before anything reads a database
// whose install a kill or a failure cut short: once the marker is there the
// new database is whole beside the old one, so the install is finished, and
// each step may be run again. Ok when no install is pending.
Status finishPendingInstall(const QString &dtaPath);

} // namespace qiv::dbfiles
