// The last copy of a database that a reader without its lock verified whole, kept for the next openings.
#pragma once

#include "database/database_look.h"
#include "database/unlocked_copy.h"

#include <QList>
#include <QString>

#include <optional>

namespace qiv {

// One copy is kept, of the database read last: a program that reads several
// databases in turn holds no more than one of them beside the copy it is
// reading, never the sum of every database it has read (each up to
// kMostUnlockedCopyBytes).

// The copy of the database kept from an earlier opening, when look shows
// the database exactly as it was when that copy was verified (every member
// by where it sits, its size and its times, the stamp by its bytes, the
// leftovers): the same proof two looks around a copy give. Its bytes are
// shared, not copied again. Any other answer means the opening copies the
// database anew, so the kept copy (of another database, or of this one as it
// was) is let go first: the new copy is never made beside it.
std::optional<UnlockedCopy> keptCopy(const QString &dtaPath, const dbfiles::DatabaseLook &look);

// Keeps copy, verified whole between two looks that both saw look, for the
// database's next openings, in place of the copy kept before (whatever its
// database).
void keepCopy(const QString &dtaPath, const dbfiles::DatabaseLook &look, const UnlockedCopy &copy);

// The database whose copy is kept and the bytes of members it holds.
struct KeptCopySize {
    QString database;
    qint64 bytes = 0;
};
// What is kept now, for a look at how much memory the keeping holds.
QList<KeptCopySize> keptCopySizes();

} // namespace qiv
