// The install marker's form: the state an install replaces, what its new members are, and the checks it must pass before it is obeyed.
#pragma once

#include "database/database_stamp.h"
#include "database/member_files.h"
#include "database/member_print.h"
#include "platform/status.h"

#include <QList>
#include <QStringList>

namespace qiv::dbfiles {

struct MarkedMember {
    Member member = Member::Dta;
    // The new database has no such member: the old one is deleted.
    bool gone = false;
    MemberPrint made; // the new member, whole (printWhole); none when gone
    MemberPrint old; // the member it replaces as the install found it (printEnds); none when there was none
};

// What an install is about to put in place, and over what: the new
// database's stamp (it waits beside it as ".N.stamp.new"), the state of the
// database the build began over, and each member of a database once.
struct InstallMarker {
    quint64 install = 0;
    quint64 id = 0; // of the new stamp's one state
    DatabaseStamp over; // none when the database had no stamp, or was not there
    QList<MarkedMember> members;

    // The new database's stamp, as the install wrote it to wait: its print is
    // the caller's to give.
    StampFile newStamp() const;
};

// The marker's lines: a header, the new stamp, the state it replaces, each
// member of a database once (the new one's length and checksum, or that it
// is gone, then the old one's), a checksum of those lines and an end line,
// so that a marker cut short or changed is told from a whole one.
QStringList installMarkerLines(const InstallMarker &marker);

// The longest marker an install writes; a longer file is none of its.
qint64 mostInstallMarkerBytes();

// What a marker is to the database beside it.
enum class MarkerFate {
    Finish, // the members in place are each the old one or the new one: the install is finished
    Other, // members (or a stamp) that are neither: the database was put back or replaced since
};

struct CheckedMarker {
    InstallMarker marker;
    MarkerFate fate = MarkerFate::Finish;
    QString why; // for Other: the first thing found that the install did not leave
};

// Reads the marker's lines and judges it by the files beside it. Corruption,
// with the reason, when it is not whole (its checksum, its end), not of this
// form (the earlier forms named the new members by their sizes or file
// numbers alone and are never obeyed), names a member twice or lacks one,
// or when a new member waiting beside the database is not the one it names:
// nothing is moved. Otherwise Finish while every member in place is the one
// the install found there (its waiting member not yet moved, or a member it
// deletes) or the new one (moved already), and the stamp is the state it
// replaces, the new one, or gone (a power cut can take a file renamed over);
// Other when one is neither. An IoError when a file cannot be looked at or
// read.
Result<CheckedMarker> checkInstallMarker(const QStringList &lines, const QString &dtaPath);

// The marker's lines read back from a file, with the cap; Corruption when it
// is longer than a marker can be, an IoError when it cannot be read.
Result<QStringList> readInstallMarker(const QString &path);

} // namespace qiv::dbfiles
