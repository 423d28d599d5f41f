// The install marker's form: the state an install replaces, what its new members are, and the checks it must pass before it is obeyed.
#pragma once

#include "database/database_stamp.h"
#include "database/member_files.h"
#include "database/member_print.h"
#include "database/members_judgement.h"
#include "platform/status.h"

#include <QList>
#include <QStringList>

namespace qiv::dbfiles {

struct MarkedMember {
    Member member = Member::Dta;
    // The new database has no such member: the old one is deleted.
    bool gone = false;
    MemberPrint made; // the new member, whole (printWhole); none when gone
    // The member it replaces as the install found it, whole (printWhole; its
    // ends, printEnds, in a marker of the fifth form); none when there was none.
    MemberPrint old;
};

// What an install is about to put in place, and over what: the new
// database's stamp (it waits beside it as ".N.stamp.new"), the state of the
// database the build began over, and each member of a database once.
struct InstallMarker {
    quint64 install = 0;
    quint64 id = 0; // of the new stamp's one state
    DatabaseStamp over; // none when the database had no stamp, or was not there
    QList<MarkedMember> members;
    // The old members are printed whole: a copy that differs from them only
    // in its middle is told apart. A marker of the fifth form printed their
    // ends only.
    bool oldWhole = true;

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

struct CheckedMarker {
    InstallMarker marker;
    // What the members in place hold (members_judgement.h): old where their
    // new ones still wait (their places holding the old ones, or empty) or a
    // member the new database lacks is still there, new where moved; damaged
    // where one is missing (a power cut can take a file being renamed over),
    // where the old one stands where the new one was moved and the rest is
    // not the old database byte for byte, or where a member of neither
    // database stands beside one the install moved in; another copy where,
    // beside none it moved in, a member is neither the old one nor the new
    // one, or where the whole old database was put back.
    MembersJudged members;
    // Waiting files whose member the install moved already: a rename that a
    // power cut left under both names, the waiting one emptied by a disk
    // check. They are deleted, never moved over the new member.
    QList<Member> movedAlready;
};

// The marker its lines name. Corruption, with the reason, when it is not
// whole (its checksum, its end), not of a form this program obeys (the
// earlier forms named the new members by their sizes or file numbers alone),
// names a member twice or lacks one.
Result<InstallMarker> parseInstallMarker(const QStringList &lines);

// Reads the marker's lines and judges it by the files beside it.
// Corruption, with the reason, when parseInstallMarker refuses it, when a
// new member waiting beside the database is not the one it names (unless
// moved already, its waiting name emptied), or when the new members it
// names are not those the new database's stamp was written beside (where
// that stamp is there): nothing is moved. The stamp in place decides
// nothing else: a hidden file that a restore leaves behind, replaced by the
// new one when the install is finished. An IoError when a file cannot be
// looked at or read.
Result<CheckedMarker> checkInstallMarker(const QStringList &lines, const QString &dtaPath);

// The marker's lines read back from a file, with the cap; Corruption when it
// is longer than a marker can be, an IoError when it cannot be read. An
// empty marker is read from the whole one under its temporary name beside
// it, where there is one (companion_file.h).
Result<QStringList> readInstallMarker(const QString &path);

} // namespace qiv::dbfiles
