// The install marker's form: which new members it names, and the checks it must pass before it is obeyed.
#pragma once

#include "database/member_files.h"
#include "database/member_identity.h"
#include "platform/status.h"

#include <QList>
#include <QStringList>

namespace qiv::dbfiles {

struct MarkedMember {
    Member member = Member::Dta;
    FileIdentity identity; // the new member as it was put to wait; empty in a marker of the first form
};

// The marker's lines: a header, then each new member's extension, size and file number.
QStringList installMarkerLines(const QList<MarkedMember> &members);

// Reads the marker's lines and checks them against the database's folder:
// each line names a member once, the path, information, word and posting
// members are among them (every build makes them), and each new member it
// names is waiting beside the database or already moved into its place.
// Corruption, with the reason, when any of that fails: such a marker is
// never obeyed.
Result<QList<MarkedMember>> checkInstallMarker(const QStringList &lines, const QString &dtaPath);

} // namespace qiv::dbfiles
