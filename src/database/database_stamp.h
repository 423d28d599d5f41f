// What a database is, whatever file system it sits on: its install number and its count of committed writes.
#pragma once

#include "platform/status.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <QtGlobal>

namespace qiv::dbfiles {

// Every install gives a database a new random install number, and every add
// and edit counts one write, under the writer lock. A copy of the folder
// carries the stamp with it and a remount keeps it, where file numbers,
// devices and birth times change (exFAT, FAT, a re-plugged disk, a copy) or
// come back (a freed inode given to the next build's file). So a journal, a
// marker, a build and a listing name the database by its stamp.
struct DatabaseStamp {
    quint64 install = 0; // 0: no stamp (a database made before stamps, or no database)
    quint64 writes = 0;

    bool exists() const { return install != 0; }
    bool operator==(const DatabaseStamp &) const = default;
};

// The stamp file of the database whose .dta path is given: "." + name + ".stamp".
QString stampPath(const QString &dtaPath);

// Where a new database's stamp waits for its install: "." + name + ".stamp.new".
QString pendingStampPath(const QString &dtaPath);

// The stamp in the file at path: the empty stamp when there is no file,
// Corruption when it is not a stamp whole (a cut or flipped file, a folder,
// a link), an IoError with the reason when it cannot be looked at or read.
Result<DatabaseStamp> readStampFile(const QString &path);

inline Result<DatabaseStamp> readStamp(const QString &dtaPath)
{
    return readStampFile(stampPath(dtaPath));
}

// Writes a whole stamp in one step (a new file, synced, renamed into place).
Status writeStampFile(const QString &path, const DatabaseStamp &stamp);

// A stamp for a database installed now: a new random install number, no writes.
DatabaseStamp freshStamp();

// The stamp's bytes: a header, both numbers and a checksum (docs/formats).
QByteArray encodeStamp(const DatabaseStamp &stamp);

// The database's stamp, giving a database without one (made before stamps,
// or whose stamp is damaged) a fresh one first, on the disk before this
// returns. Only under the writer lock.
Result<DatabaseStamp> ensureStamp(const QString &dtaPath);

// Counts one write of the database before it is made (an edit of a record).
// Only under the writer lock. Returns the stamp before the count.
Result<DatabaseStamp> countWrite(const QString &dtaPath);

} // namespace qiv::dbfiles
