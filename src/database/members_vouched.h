// What vouches for a database's members before they are read: the stamp that describes them, or else the members holding together.
#pragma once

#include "database/database_stamp.h"
#include "platform/status.h"

#include <QString>

namespace qiv::dbfiles {

// Members are read as a database only where something vouches for them. A
// stamp travels with the members, but the hidden leftovers can part from
// them (a copy of the visible files, a rename, a restore cut short, a copy
// taken while the database changed), so what the stamp says of the members
// beside it decides first:
enum class Vouch {
    // The stamp describes every member it prints: they are that state.
    Stamp,
    // No stamp describes them (none, damaged, of an earlier form that names
    // no members, one written beside other members, or an edit's that was
    // cut short before its write): they are read only where they hold
    // together as the check judges them whole.
    Check,
    // The stamp was counted ahead of an add, and the members are not those
    // it describes: they hold part of an add whose journal did not come
    // along. Refused.
    HalfAdd,
    // The stamp describes some of the members it prints and not others:
    // files of different moments. Refused.
    Moments,
    // The stamp describes the members that are there, and one it names is
    // not there as a file (missing, or a folder or a pipe in its place):
    // each reader meets it as it always did ("Not Found", not a file), and a
    // writer gives the members a new history.
    MembersMissing,
};

struct Vouching {
    Vouch by = Vouch::Check;
    // The stamp read (none where there is none this user can read whole),
    // and the members' print when it prints them.
    StampFile stamp;
    StampPrint members;
    // For Check: why no stamp speaks; for a refusal: what was found.
    QString why;
    // For Check: none of the members a stamp prints holds a byte (a
    // database not made yet, or made anew at the path): nothing to hold
    // together.
    bool noMembers = false;
};

// What vouches for the members of the database whose .dta path is given, as
// they are now: the stamp and the members' ends are read, nothing else. An
// IoError when one cannot be read. Only with nothing left by a dead program
// beside them (a leftover is judged on its own, by the members it names).
Result<Vouching> vouchFor(const QString &dtaPath, EarlierStamp earlierStamp = EarlierStamp::Unknown);

// The refusal of members nothing vouches for: a half add or files of
// different moments, or (Check) members that do not hold together, whose
// first error the check found is given. Each says how to go on without
// losing a document.
Status vouchRefusal(const QString &dtaPath, const Vouching &vouching, const QString &checkError = {});

// How a database whose files cannot be read as they are is mended without
// losing a document: the sentence every such refusal ends with.
QString mendWithoutLoss();

// The stamp a writer that keeps the members begins on (an add, an edit, a
// reader's first stamp), on the disk before this returns. Only what vouches
// for the members is continued: a stamp that describes them is written
// again in its state where it is not as this version writes it (an earlier
// form, a print of fewer members, a state counted ahead of a write), so
// that an undo puts back a settled state byte for byte; members no stamp
// describes get a new history once they hold together (the check), and are
// refused otherwise, as a half add or files of different moments are. An
// earlier version's hidden stamp is moved into its place first. Only under
// the writer lock, with nothing left by a dead program.
Result<StampFile> ensureStamp(const QString &dtaPath);

// A new history over the members as they are, whatever they hold, on the
// disk before this returns: for a database a build is about to replace
// whole, whose stamp is damaged (the install has a state to compare), and
// for members a check found whole beside a stamp that does not speak for
// them. Under the writer lock.
Result<StampFile> stampAnew(const QString &dtaPath);

// Counts one committed write of the database before it is made (an edit of
// a record): the stamp is ensured and advanced, with the print the members
// will have once the pending writes are made, and says which members the
// edit writes after counting (a kill before them leaves those alone unlike
// the print). Only under the writer lock, once what a dead program left is
// settled (before the writer read what it changes: an edit read from a half
// add would land on members the undo puts back); refused while a leftover
// is there. Returns the stamp before the count.
Result<StampFile> countWrite(const QString &dtaPath, const QList<PendingWrite> &pending = {});

} // namespace qiv::dbfiles
