// The size on disk of a database's member files, or why it cannot be told.
#pragma once

#include "platform/status.h"

#include <QList>
#include <QString>

namespace qiv::dbfiles {

// Why a figure of a database (its size, a count of its records) cannot be
// told, as a report says it with "Unknown" in the figure's place: a status
// or read call that failed says nothing of the figure, and 0 or the part
// that could be looked at would pass for it.
QString cannotBeTold(const QString &figure, const Status &why);

// The length in bytes of each member file of the database whose .dta path is
// given, in kAllMembers order: 0 for a member the database lacks (a folder
// named as one is none, and so is a database folder that is not there), each
// other by its own status call, links not followed. The members are found by
// one listing of the folder. Why the size of the database cannot be told
// (cannotBeTold) when the folder cannot be listed or a member looked at: a
// member that cannot be looked at has a size all the same.
Result<QList<qint64>> memberSizes(const QString &dtaPath);

} // namespace qiv::dbfiles
