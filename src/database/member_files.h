// Naming the member files of a database, matched without regard to case.
#pragma once

#include "database/database_lock.h"
#include "platform/status.h"

#include <QString>
#include <QStringList>

#include <iterator>
#include <optional>

namespace qiv::dbfiles {

enum class Member { Dta, Wrd, Pth, Dnf, Dtg, Rcs, Ctg };

inline constexpr Member kAllMembers[] = {Member::Dta, Member::Wrd, Member::Pth, Member::Dnf,
                                         Member::Dtg, Member::Rcs, Member::Ctg};
// A member's place in kAllMembers is its value.
static_assert([] {
    for (std::size_t i = 0; i < std::size(kAllMembers); ++i)
        if (std::size_t(kAllMembers[i]) != i)
            return false;
    return true;
}());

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

// The member file as memberPath finds it, without settling anything first:
// for the code that settles (an install, a journal, a marker) and checks.
QString memberPathAsIs(const QString &dtaPath, Member member);

// Every member file of the database that exists, in kAllMembers order; an
// IoError when one cannot be looked at (a database taken for absent would be
// replaced without the question whether to).
Result<QStringList> existingMembers(const QString &dtaPath);

// Finishes a cut-short install and takes back a cut-short add of another
// program, under the writer lock (waiting at most waitMs for it). The Status
// names why the database cannot be read when either cannot be done.
Status settleDatabase(const QString &dtaPath, int waitMs = kLockWaitMs);

// Held while an operation opens and reads the member files it needs (a
// lookup, a check, a search): the database's reader lock, taken once the
// database is settled, so that what is read is all of one database, the old
// or the new, never a mix, and no add of another program changes it in place
// meanwhile. status() says why it cannot be read (another program holds it
// too long, or what was cut short cannot be finished); the operation then
// reads nothing.
class MemberOpening {
public:
    explicit MemberOpening(const QString &dtaPath);
    ~MemberOpening();
    MemberOpening(const MemberOpening &) = delete;
    MemberOpening &operator=(const MemberOpening &) = delete;

    const Status &status() const { return m_status; }
    explicit operator bool() const { return m_status.isOk(); }

private:
    std::optional<ReaderLock> m_lock;
    Status m_status;
};

} // namespace qiv::dbfiles
