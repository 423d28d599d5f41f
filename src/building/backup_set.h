// A backup set as the recovery reads it: its naming rules and the destination it proposes.
#pragma once

#include <QString>

namespace qiv::building {

// The extension after the last "." of the last path element is "dta" in any
// letter case.
bool hasDatabaseExtension(const QString &path);

// A backup set's ".dta" file: its name ends in exactly "BAK.dta".
bool isBackupSetName(const QString &path);

// The folder of the backup set and its file name without "BAK", with
// ".dta": ".../MyDbBAK.dta" gives ".../MyDb.dta".
QString proposedDestination(const QString &backupDta);

} // namespace qiv::building
