// What a database is, whatever file system it sits on, and which states it has passed through.
#pragma once

#include "platform/status.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <QtGlobal>

#include <array>

namespace qiv::dbfiles {

// One state of a database. Every install gives it a new random install
// number; every committed write (an add, an edit) counts one and draws a new
// random write id, under the writer lock. A copy of the folder carries the
// stamp with it and a remount keeps it, where file numbers, devices and
// birth times change (exFAT, FAT, a re-plugged disk, a copy) or come back (a
// freed inode given to the next build's file). Two copies of one database
// count their writes alike, so the count alone would take one copy's state
// for the other's: the write id tells their histories apart. So a journal, a
// marker, a build and a listing name the state they were written for by its
// stamp.
struct DatabaseStamp {
    quint64 install = 0; // 0: no stamp (a database made before stamps, or no database)
    quint64 writes = 0;
    quint64 id = 0; // 0 in a stamp of the first form, which had none

    bool exists() const { return install != 0; }
    bool operator==(const DatabaseStamp &) const = default;
};

// How many of its latest states a stamp remembers: a listing taken that many
// writes ago or more is told the database changed, which is the safe side.
inline constexpr int kStampHistory = 64;

// The stamp file: the database's state now and the write ids of its latest
// states, so that a listing can tell whether the database now is a later
// state of the one it was read from, or another history.
struct StampFile {
    DatabaseStamp now;
    std::array<quint64, kStampHistory> ids {}; // ids[writes % kStampHistory]; 0: not known

    bool exists() const { return now.exists(); }
    // Whether the database has been in state `earlier` on the way to now.
    bool hasHad(const DatabaseStamp &earlier) const;
    // The id it remembers for the state with this count (0: none).
    quint64 idAt(quint64 writes) const;
    // The state after one more write whose id is given (never 0).
    StampFile advancedTo(quint64 id) const;
    // The file back at an earlier state it has had, one write back at most
    // (an undo): the id that write replaced in the history is put back, so
    // the file is byte for byte the one before the write.
    StampFile rewoundTo(const DatabaseStamp &earlier, quint64 replacedId) const;
    bool operator==(const StampFile &) const = default;
};

// The stamp file of the database whose .dta path is given: "." + name + ".stamp".
QString stampPath(const QString &dtaPath);

// Where a new database's stamp waits for its install: "." + name + ".stamp.new".
QString pendingStampPath(const QString &dtaPath);

// The stamp in the file at path: the empty stamp when there is no file,
// Corruption when it is not a stamp whole (a cut or flipped file, a folder,
// a link), an IoError with the reason when it cannot be looked at or read.
Result<StampFile> readStampFile(const QString &path);

inline Result<StampFile> readStamp(const QString &dtaPath)
{
    return readStampFile(stampPath(dtaPath));
}

// The state a reader knows the database by: the empty stamp when it has
// none or when it is damaged (the checker names a damaged one; the next
// write replaces it), an IoError when it cannot be read.
Result<StampFile> readStampOrNone(const QString &dtaPath);

// Writes a whole stamp in one step (a new file, synced, renamed into place),
// replacing whatever is at the path that is not a file (a folder, a pipe).
Status writeStampFile(const QString &path, const StampFile &stamp);

// A random number that is never 0: an install number or a write id.
quint64 randomStampNumber();

// A stamp for a database installed now: a new random install number, no writes.
StampFile freshStamp();

// The stamp's bytes: a header, the state, the ids and a checksum (docs/formats).
QByteArray encodeStamp(const StampFile &stamp);

// The database's stamp, giving a database without one (made before stamps,
// or whose stamp is damaged) a fresh one first, on the disk before this
// returns. Only under the writer lock.
Result<StampFile> ensureStamp(const QString &dtaPath);

// Counts one committed write of the database before it is made (an edit of
// a record). Only under the writer lock. Returns the stamp before the count.
Result<StampFile> countWrite(const QString &dtaPath);

} // namespace qiv::dbfiles
