// A database as the file system shows it at one moment, for a reader without its lock to tell whether anything changed.
#pragma once

#include "database/member_files.h"
#include "platform/status.h"

#include <QByteArray>
#include <QString>

#include <array>

namespace qiv::dbfiles {

// A file by where it sits and by the times every write changes: a write in
// place keeps the size and may keep the modification time (a writer may set
// it back), but never the status-change time, and a rename over the name
// changes the file.
struct FileLook {
    bool there = false;
    quint64 device = 0;
    quint64 inode = 0;
    quint32 type = 0; // the S_IFMT bits
    qint64 size = 0;
    qint64 modified = 0; // nanoseconds since the epoch
    qint64 changed = 0; // the status change, nanoseconds since the epoch
    bool operator==(const FileLook &) const = default;
};

// The file at path, a link followed when follow says so; not there gives
// the empty look, any other failure an IoError.
Result<FileLook> lookAtFile(const QString &path, bool follow);
// The file open at fd, whose path names it in a failure.
Result<FileLook> lookAtOpenFile(int fd, const QString &path);

// The members one listing finds, each looked at through a link (as it is
// read), the stamp (by its bytes too: an undo writes it back byte for byte,
// but as a new file) and the leftovers an add or an install leaves while it
// writes (the install marker, the add journal), each itself.
struct DatabaseLook {
    FoundMembers found;
    std::array<FileLook, std::size(kAllMembers)> members {};
    FileLook stamp;
    QByteArray stampBytes; // none where this user may not read it
    FileLook marker;
    FileLook journal;

    bool hasLeftovers() const { return marker.there || journal.there; }
    // The bytes of every member that is a file; the largest qint64 where
    // their sum is larger.
    qint64 memberBytes() const;
    bool operator==(const DatabaseLook &other) const;
};

// The database whose .dta path is given as it is now. The listing's status
// when its folder cannot be listed (NotFound when it is not there); an
// IoError when a file cannot be looked at or the stamp read.
Result<DatabaseLook> lookAtDatabase(const QString &dtaPath);

} // namespace qiv::dbfiles
