// Which file a member is, and how a database's members stood at one moment: what a journal, marker or build is checked against.
#pragma once

#include "database/member_files.h"
#include "platform/status.h"

#include <QString>

#include <array>

namespace qiv::dbfiles {

// A file as the file system knows it. Renaming a new file over a member
// gives the member another identity; writing in place keeps it.
struct FileIdentity {
    quint64 device = 0;
    quint64 inode = 0; // 0: no file
    qint64 size = 0;
    qint64 modified = 0; // nanoseconds since the epoch
    // Nanoseconds since the epoch, where the file system keeps it (0 where
    // not): an inode freed by one rebuild may be reused by the next, and the
    // birth time tells the two files apart.
    qint64 born = 0;
    bool folder = false;

    bool exists() const { return inode != 0; }
    bool sameFile(const FileIdentity &other) const
    {
        return device == other.device && inode == other.inode && (born == 0 || other.born == 0 || born == other.born);
    }
    bool operator==(const FileIdentity &) const = default;
};

// The file at path itself, never what a link names; no file (or a folder on
// the way that is missing) gives the empty identity, any other failure to
// look at it an IoError: a status call that fails says nothing about whether
// the file is there, and taking it for "no file" or for a size loses data.
Result<FileIdentity> lookAt(const QString &path);
// Whether a file is at path, by the same rule.
Result<bool> isThere(const QString &path);
Result<FileIdentity> lookAtOpen(int fd);

// Every member of a database as it stands: a build takes it when it begins
// and its install compares it under the writer lock, so that what another
// program wrote meanwhile (an add, an edit, another install) is never lost
// without a word.
struct DatabaseStamp {
    std::array<FileIdentity, std::size(kAllMembers)> members {};
    bool operator==(const DatabaseStamp &) const = default;
};

Result<DatabaseStamp> stampOf(const QString &dtaPath);

// Whether nothing was written to the database between the two stamps: each
// member is the same file, of the same size and modification time. A member
// that appeared empty counts as unchanged: opening a missing member to read
// it creates it so.
bool sameContent(const DatabaseStamp &before, const DatabaseStamp &after);

} // namespace qiv::dbfiles
