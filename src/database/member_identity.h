// Which file is at a path, asked of the file system without taking a failure for "no file".
#pragma once

#include "database/member_files.h"
#include "platform/status.h"

#include <QString>

namespace qiv::dbfiles {

// A file as the file system knows it on this mount, now. Its numbers say
// where the file sits, not what it holds: a remount, an exFAT or FAT disk
// forgetting its inodes, or a copy changes them, and a rebuild may be given
// the old ones back. What a database is, is its stamp (database_stamp.h).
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
    bool regular = false; // a regular file: not a folder, a link, a pipe or a device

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

} // namespace qiv::dbfiles
