// The stored paths of a database's documents: listing them and giving one a new path.
#pragma once

#include "database/database_identity.h"
#include "platform/status.h"

#include <QString>
#include <QStringList>

namespace qiv::maintenance {

// One entry per record of the .pth file, in record order: the trimmed path,
// "" for a blank or never-written record; none for a database without the
// file. Why, when the database or the file cannot be opened or read: part of
// the list would pass for all of it.
Result<QStringList> ListPaths(const QString &db);

struct PathChange {
    enum class Outcome { Changed, NotFound, EmptyPath, TooLong };
    Outcome outcome = Outcome::Changed;
    qint64 record = 0;
};

// Finds the first record whose trimmed path equals the trimmed old path and
// writes the new path, as typed, into its Path field alone. A new path that
// is blank, or longer than the path field holds, is refused before anything
// is read: a blank or cut record names no document, so the document could
// never be found again. Nothing is found or written once the database is no
// longer the one the old path was listed from (Stale).
Result<PathChange> ChangePath(
    const QString &db, const DatabaseIdentity &listed, const QString &oldPath, const QString &newPath);

} // namespace qiv::maintenance
