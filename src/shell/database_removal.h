// Removing a database from its root: its own files and backup set, then its folder when nothing else is left.
#pragma once

#include "platform/status.h"

#include <QString>

namespace qiv::dbremoval {

// Whether two .dta paths name the same database: the same folder once links
// and "." or ".." are resolved, and the same file name without its
// extension, compared without regard to case (as member files are matched).
bool sameDatabase(const QString &a, const QString &b);

// Deletes the database's member files (.dta, .wrd, .pth, .DNF, .DTG, .RCS,
// .CTG) and its backup set (nameBAK.dta, .wrd, .pth, .dnf) in its folder,
// under its writer lock (another program's read or write is waited for, or
// the removal refused), then its hidden companions (a dead build's staging
// folder, a killed install's waiting members, the lock file), then the folder
// when it is empty. Other files, and the folder holding
// them, stay. A folder that is a link is not entered: only the link goes.
// Links among the files are removed, never followed. IoError naming the
// files that could not be deleted; the others are deleted all the same.
Status removeDatabase(const QString &dtaPath);

} // namespace qiv::dbremoval
