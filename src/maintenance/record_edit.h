// Changing a few fields of one record in place: the one way the maintenance dialogs write a record.
#pragma once

#include "database/member_files.h"
#include "platform/status.h"

#include <QByteArray>
#include <QString>

#include <functional>

namespace qiv::maintenance {

// What to start from when record n lies past the end of the file.
enum class PastEnd {
    Refuse, // NotFound, nothing written
    ZeroRecord, // a zero record, written at n (the gap before it zero records too)
};

// Reads record n of the member file, lets change() set its fields in the
// record's own bytes, and writes the record back whole in one write, so every
// byte change() leaves alone is written back as it was read and a failed edit
// leaves the old record.
Status EditRecord(const QString &db, dbfiles::Member member, qint64 n,
    const std::function<void(QByteArray &record)> &change, PastEnd pastEnd = PastEnd::Refuse);

} // namespace qiv::maintenance
