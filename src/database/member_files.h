// Naming the member files of a database, matched without regard to case.
#pragma once

#include <QString>
#include <QStringList>

namespace qiv::dbfiles {

enum class Member { Dta, Wrd, Pth, Dnf, Dtg, Rcs, Ctg };

inline constexpr Member kAllMembers[] = {Member::Dta, Member::Wrd, Member::Pth, Member::Dnf,
                                         Member::Dtg, Member::Rcs, Member::Ctg};

// The spelling a new member file is created under: "dta", "wrd", "pth" in
// lower case, "DNF", "DTG", "RCS", "CTG" in upper case.
QString canonicalExtension(Member member);

// The existing file whose name matches path's last element without regard to
// case (an exact match first); path itself when none exists. Folder names are
// compared exactly.
QString resolveCaseInsensitive(const QString &path);

// The member file of the database whose .dta path is given: the existing file
// when there is one, otherwise the canonical spelling. An install of the
// database that was cut short is finished first (finishPendingInstall).
QString memberPath(const QString &dtaPath, Member member);

// Every member file of the database that exists, in kAllMembers order.
QStringList existingMembers(const QString &dtaPath);

} // namespace qiv::dbfiles
