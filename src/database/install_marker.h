// The install marker's form: which members it replaces and which it deletes, and the checks it must pass before it is obeyed.
#pragma once

#include "database/member_files.h"
#include "database/member_identity.h"
#include "platform/status.h"

#include <QList>
#include <QStringList>

namespace qiv::dbfiles {

struct MarkedMember {
    Member member = Member::Dta;
    // The new member as it was put to wait; empty in a marker of the first form.
    FileIdentity identity;
    // The new database has no such member: the old one is deleted.
    bool gone = false;
};

// The marker's lines: a header, each member of a database once (the new
// one's extension, size, file number and birth time, or that it is gone),
// and an end line, so that a marker cut short is told from a whole one.
QStringList installMarkerLines(const QList<MarkedMember> &members);

// The longest marker an install writes; a longer file is none of its.
qint64 mostInstallMarkerBytes();

// Reads the marker's lines and checks them against the database's folder:
// it is whole, each line names a member once, the path, information, word and
// posting members are among the new ones (every build makes them), and each
// new member it names is waiting beside the database or already moved into
// its place. Corruption, with the reason, when any of that fails: such a
// marker is never obeyed. An IoError when a member cannot be looked at. A
// marker of an earlier form names only the new members and cannot show that
// it is whole, so the members it does not name are kept.
Result<QList<MarkedMember>> checkInstallMarker(const QStringList &lines, const QString &dtaPath);

} // namespace qiv::dbfiles
