// The hidden files a database keeps beside its members (lock, add journal, install marker).
#pragma once

#include <QString>

namespace qiv::dbfiles {

// "." + the database's name (the .dta path's last element without its
// extension) + "." + suffix, in the database's folder: hidden, so that no
// listing of databases takes it for a member.
QString companionPath(const QString &dtaPath, const QString &suffix);

} // namespace qiv::dbfiles
