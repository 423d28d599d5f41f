// Regular files read through the POSIX calls: one open, one status query, reads that fill what was asked.
#pragma once

#include <QByteArrayView>
#include <QString>

namespace qiv::regularfile {

// Closes the descriptor however the read ends.
struct Descriptor {
    int fd;
    ~Descriptor();
};

// Opens a regular file for reading and takes its size; -1 for anything else
// (a pipe would wait for a writer, so it is refused, never waited on), errno
// then saying why (EISDIR for a folder, EINVAL for another kind of file).
int open(const QString &path, qint64 *size);

// Reads up to n bytes; fewer only at the end of the file. -1 on an error.
qsizetype readFully(int fd, char *to, qsizetype n);

// The same from offset, without moving the file's position. step names the
// reads for the fault seam (faults::pass): "pread" for records, "print" for
// a member's print, which a database's every opening reads.
qsizetype readFullyAt(int fd, qint64 offset, char *to, qsizetype n, const char *step = "pread");

// The length of the bytes without a UTF-8 sequence that their end cuts short.
qsizetype withoutCutUtf8(QByteArrayView bytes);

} // namespace qiv::regularfile
