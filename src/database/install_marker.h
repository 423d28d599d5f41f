// The install marker's form: which members it replaces and which it deletes, and the checks it must pass before it is obeyed.
#pragma once

#include "database/member_files.h"
#include "platform/status.h"

#include <QList>
#include <QStringList>

namespace qiv::dbfiles {

struct MarkedMember {
    Member member = Member::Dta;
    qint64 size = 0; // of the new member, as it was put to wait
    // The new database has no such member: the old one is deleted.
    bool gone = false;
};

// What an install is about to put in place: the new database's install
// number (its stamp waits beside it as ".N.stamp.new") and each member of a
// database once.
struct InstallMarker {
    quint64 install = 0;
    QList<MarkedMember> members;
};

// The marker's lines: a header, the new install number, each member of a
// database once (the new one's extension and size, or that it is gone), and
// an end line, so that a marker cut short is told from a whole one.
QStringList installMarkerLines(const InstallMarker &marker);

// The longest marker an install writes; a longer file is none of its.
qint64 mostInstallMarkerBytes();

struct CheckedMarker {
    InstallMarker marker;
    // The new database's stamp is in place: the install moved it last, so
    // every member is moved and deleted already.
    bool done = false;
};

// Reads the marker's lines and checks them against the database's folder:
// it is whole, it names every member once, the path, information, word and
// posting members are among the new ones (every build makes them), and the
// new database it names is there: its stamp is waiting with the marker's
// install number and each new member waiting or in place with its size, or
// its stamp is in place already. Corruption, with the reason, when any of
// that fails, and for a marker of an earlier form, which cannot show that
// it was written for the files beside it: such a marker is never obeyed.
// An IoError when a file cannot be looked at or read.
Result<CheckedMarker> checkInstallMarker(const QStringList &lines, const QString &dtaPath);

} // namespace qiv::dbfiles
