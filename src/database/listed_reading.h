// Reading a listed row's records only while the database is still the one the row was listed from.
#pragma once

#include "database/database_identity.h"
#include "database/member_files.h"
#include "platform/status.h"

#include <QString>

namespace qiv {

// A row of a listing (the results list, the simple search's list) names its
// document by record number. Once a rebuild, a recovery or a results
// database has been put in the database's place, that number belongs to
// another document, and whatever is read there would be shown as the row's.
// Held while a row's records are read: the database's reader lock
// (dbfiles::MemberOpening), kept only when the database is still the one
// listed. The look is taken under the lock, so no install of another program
// lands between it and the reads that follow. status() is Stale when the
// database has changed since the listing (or another one is loaded), or says
// why it cannot be read; the caller then reads nothing for the row.
//
//     const ListedReading reading(db, listed);
//     if (!reading) return reading.status();
//     ... read the row's records ...
//
// Hold it only while records are read: a writer of another program waits for
// it, so a document's own text (a conversion, a download) is read after it.
class ListedReading {
public:
    ListedReading(const QString &db, const DatabaseIdentity &listed);
    ListedReading(const ListedReading &) = delete;
    ListedReading &operator=(const ListedReading &) = delete;

    const Status &status() const { return m_status; }
    explicit operator bool() const { return m_status.isOk(); }

private:
    dbfiles::MemberOpening m_opening;
    Status m_status;
};

} // namespace qiv
