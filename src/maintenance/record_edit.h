// Changing a few fields of one record in place: the one way the maintenance dialogs write a record.
#pragma once

#include "database/database_identity.h"
#include "database/member_files.h"
#include "platform/status.h"

#include <QByteArray>
#include <QString>

#include <functional>

namespace qiv::maintenance {

// A row of a listing whose document's own record is edited: the database
// as it was listed and the path the row showed.
struct ListedDocument {
    DatabaseIdentity database;
    QString path;
};

// Reads record n of the member file, lets change() set its fields in the
// record's own bytes, and writes the record back whole in one write, so every
// byte change() leaves alone is written back as it was read and a failed edit
// leaves the old record. Under the writer lock of an OpenedDatabase opened
// with the listing's identity: nothing is written when the database is no
// longer the one listed (Stale). A record past the end of the
// file is refused (NotFound).
Status EditRecord(const QString &db, const DatabaseIdentity &listed, dbfiles::Member member, qint64 n,
    const std::function<void(QByteArray &record)> &change);

// The same for document n's information record (.DNF). n must be a document
// (1 to the path file's record count) and path record n must still hold the
// row's path; otherwise nothing is written (Stale). A document whose
// information record is missing, the .DNF being shorter than the path file,
// starts from a zero record at n (the gap before it zero records too).
Status EditDocumentRecord(
    const QString &db, const ListedDocument &listed, qint64 n, const std::function<void(QByteArray &record)> &change);

} // namespace qiv::maintenance
