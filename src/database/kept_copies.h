// The last copy of each database that a reader without its lock verified whole, kept for the next openings.
#pragma once

#include "database/database_look.h"
#include "database/unlocked_copy.h"

#include <QString>

#include <optional>

namespace qiv {

// How many bytes of members the kept copies hold at most, all databases
// together: the least recently used goes first. No more than one opening
// without the lock may copy, so keeping never holds more than reading did.
inline constexpr qint64 kMostKeptCopyBytes = kMostUnlockedCopyBytes;

// The copy of the database kept from an earlier opening, when look shows
// the database exactly as it was when that copy was verified (every member
// by where it sits, its size and its times, the stamp by its bytes, the
// leftovers): the same proof two looks around a copy give. A copy of the
// database that look does not match is dropped. Its bytes are shared, not
// copied again.
std::optional<UnlockedCopy> keptCopy(const QString &dtaPath, const dbfiles::DatabaseLook &look);

// Keeps copy, verified whole between two looks that both saw look, for the
// database's next openings, in place of the one kept before.
void keepCopy(const QString &dtaPath, const dbfiles::DatabaseLook &look, const UnlockedCopy &copy);

} // namespace qiv
