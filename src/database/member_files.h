// Naming the member files of a database, matched without regard to case.
#pragma once

#include "database/database_lock.h"
#include "platform/status.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <iterator>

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

// Whether fileName (a name in a folder, no path) is member of the database
// whose base name (its .dta file's name without the extension) is given:
// the base name itself, exactly, then "." and the member's extension in any
// letter case. "Law.DNF" is Law's information file, never LAW's.
bool isMemberName(QStringView fileName, QStringView baseName, Member member);

// The base name of the database whose .dta path is given.
QString baseNameOf(const QString &dtaPath);

// Where each member of a database is, from one listing of its folder. A
// folder named as a member is found too: it is there, and cannot be read as
// one, which its reader then says.
struct FoundMembers {
    QString paths[std::size(kAllMembers)]; // in kAllMembers order; empty: none
    bool folders[std::size(kAllMembers)] = {};
    // The companions the same listing saw, by their exact names: an install
    // marker, an add journal, the stamp (of whatever kind each file is).
    bool installMarker = false;
    bool addJournal = false;
    bool stamp = false;
    bool earlierStamp = false; // an earlier version's hidden stamp
    const QString &of(Member member) const { return paths[std::size_t(member)]; }
    bool has(Member member) const { return !of(member).isEmpty(); }
    bool isFolder(Member member) const { return folders[std::size_t(member)]; }
};

// The members of the database whose .dta path is given, found by one listing
// of its folder (folder names are compared exactly): for each, the file of
// its canonical spelling when there is one, else the first in name order
// that isMemberName takes. An IoError
// with its reason when the folder cannot be listed to its end: a member
// taken for missing would be created anew beside the one that is there.
// NotFound, with the same words, when the folder is not there.
Result<FoundMembers> findMembers(const QString &dtaPath);

// The member's path as findMembers finds it (the canonical spelling found
// by its own status call, without a listing), or its canonical spelling
// when the database has none (or its folder is not there); an IoError when
// the folder had to be listed and could not be.
Result<QString> findMemberPath(const QString &dtaPath, Member member);

// The same, the canonical spelling when the folder cannot be listed, for the
// code that creates or deletes a member.
// An install of the database that was cut short is finished first
// (finishPendingInstall). A folder that cannot be listed gives the canonical
// spelling: readers take their members from an OpenedDatabase, which says
// so instead.
QString memberPath(const QString &dtaPath, Member member);

// The member file as memberPath finds it, without settling anything first:
// for the code that settles (an install, a journal, a marker) and checks.
QString memberPathAsIs(const QString &dtaPath, Member member);

// Every member file of the database that exists (a folder named as one is
// none), in kAllMembers order; an IoError when one cannot be looked at (a database taken for absent would be
// replaced without the question whether to).
Result<QStringList> existingMembers(const QString &dtaPath);

// The files a copy of the database takes: every member that exists, and
// its stamp, which travels with them.
Result<QStringList> databaseFiles(const QString &dtaPath);

// Finishes a cut-short install and takes back a cut-short add of another
// program, under the writer lock (waiting at most waitMs for it). The Status
// says which could not be done, and why, in words that follow "The database
// N cannot be read: " (cannotBeRead) or a notice that it is read beside them.
Status settleLeftovers(const QString &dtaPath, int waitMs = kLockWaitMs);
// A reader's refusal of what settleLeftovers could not settle.
Status cannotBeRead(const QString &dtaPath, const Status &unsettled);
// settleLeftovers, its failure said as cannotBeRead.
Status settleDatabase(const QString &dtaPath, int waitMs = kLockWaitMs);

// Whether a dead program left an install marker or an add journal to
// settle; an IoError, with its reason, when one cannot be looked at (a
// caller that settles then looks again, and says why).
Result<bool> leftBehind(const QString &dtaPath);

// Whether what a dead program left beside the database (an install marker,
// an add journal), judged without writing anything, leaves the database
// whole as it is: none left, or leftovers that are over (a finished add's
// journal, a marker or journal of other members). An IoError when one
// cannot be judged.
Result<bool> leftoversAreOver(const QString &dtaPath);

// Gives a database made before stamps its stamp, when the writer lock is
// free at once, the folder can be written and this user owns the .dta; the
// stamp can then be read by whoever can read the .dta. Otherwise it stays as
// it is, known by its members' files, until its first write. An earlier
// version's hidden stamp is moved into its place instead, by whoever may.
void stampWhenFree(const QString &dtaPath);

// A new database left beside the old one by a cut-short install is put in
// place, and a cut-short add undone, when no other program is writing the
// database (whoever holds the writer lock settles it); what cannot be done
// now is left for the next to try. Readers open their members in an
// OpenedDatabase, which says when it cannot be done.
void settleWhenFree(const QString &dtaPath);

} // namespace qiv::dbfiles
