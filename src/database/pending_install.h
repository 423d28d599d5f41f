// A database replaced as a whole: the new member files wait beside the old ones under a marker until all are moved.
#pragma once

#include "database/database_lock.h"
#include "database/member_files.h"
#include "platform/status.h"

#include <QString>

#include <iterator>

namespace qiv::dbfiles {

// The marker of an install under way, beside the database: "." + name +
// ".install" (its lines: install_marker.h).
QString installMarkerPath(const QString &dtaPath);

// Where a new member waits for its move: "." + name + "." + extension + ".new".
QString pendingMemberPath(const QString &dtaPath, Member member);

// The member under its canonical spelling, where an install puts it.
QString canonicalMemberPath(const QString &dtaPath, Member member);

// Every file of the database's folder named like each member, in any letter
// case, from one listing of the folder; an IoError when it cannot be listed.
struct MemberSpellings {
    QStringList paths[std::size(kAllMembers)]; // in kAllMembers order
    const QStringList &of(Member member) const { return paths[std::size_t(member)]; }
    // The member in its place as a reader finds it: its canonical spelling,
    // or the first other one; empty when there is none.
    QString placed(const QString &dtaPath, Member member) const;
};
Result<MemberSpellings> memberSpellings(const QString &dtaPath);

// Deletes a companion or member file; one that is not there is no error.
Status removeFile(const QString &path);
// Moves a file in one step, over whatever has the new name.
Status moveFile(const QString &from, const QString &to);

struct InstallMarker;

// Finishes the install a marker names: moves each waiting member over the
// old one and deletes the old members the new database lacks, syncs the
// folder, puts the new stamp in place last (written anew from the marker
// where a power cut took the waiting one), syncs, deletes an add journal
// written for the members just replaced, then the marker. Each step may be
// done again. Under the writer lock, by the install that wrote the marker
// or once the marker passed its checks.
Status finishMarkedInstall(const QString &dtaPath, const InstallMarker &marker);

// Settles the marker of an install a kill or a failure cut short, before
// anything reads the database. Once the marker is there the new database is
// whole beside the old one, so the install is finished while the members in
// place are each the old one or the new one (install_marker.h). Over other
// members (a backup put back since, the files replaced) the marker is set
// aside with the new members and stamp that waited with it, the user told,
// and the database read as it is. Only under the database's writer lock
// (taken here, waiting at most waitMs), so an install that another program
// is running is never touched. Ok when no install is pending. A marker that
// fails its checks is refused with its reason as Corruption, and nothing is
// moved or deleted; a file that cannot be looked at, read or listed stops it
// with an IoError, the marker kept for the next attempt. Each failure says
// what it leaves, in words that follow "beside the database N:": the new
// database not put in place, or, once every member is the new one, in place
// with only the last steps of the install left undone.
Status finishPendingInstall(const QString &dtaPath, int waitMs = kLockWaitMs);

// Whether the marker beside the database, judged without writing anything
// (by a reader that may not write), leaves the database whole as it is: no
// marker, or one of other members. An IoError when it cannot be judged.
Result<bool> installMarkerIsOver(const QString &dtaPath);

// Whether the marker of an install is there (under way, or cut short); an
// IoError when it cannot be looked at.
Result<bool> installPending(const QString &dtaPath);

// Writes the file's data (or a folder's entries) to the disk.
Status syncFile(const QString &path);

// Deletes the temporary files a kill left while the marker or an add journal
// was being written ("..N.install-*", "..N.add-*"). Only under the writer lock.
void removeLeftTemporaries(const QString &dtaPath);

} // namespace qiv::dbfiles
