// The sample database installed with the program, and the fix-up of its document paths.
#pragma once

#include "platform/status.h"

#include <QString>

namespace qiv::sample {

// The placeholder the sample's path records start with until the program
// replaces it by its own folder.
inline constexpr char16_t kPlaceholder[] = u"[SMPLDIR]/";

// Whether the database is the sample: its file name without the last
// extension, in lower case, is "sample".
bool isSampleDatabase(const QString &dtaPath);

// Replaces the placeholder in every path record of the database by the
// program's folder and "/", record by record in place. Records without it
// are not written, so a second run changes nothing. Returns how many
// records were rewritten.
Result<qint64> fixSamplePaths(const QString &dtaPath, const QString &programFolder);

} // namespace qiv::sample
