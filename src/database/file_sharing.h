// Whom a new file of a database lets read it: the read permissions and the group of the file it stands for.
#pragma once

#include "platform/status.h"

#include <QByteArray>
#include <QString>

#include <optional>

#include <sys/stat.h>
#include <sys/types.h>

namespace qiv::dbfiles {

// Whom a file lets read it: its read permissions (of 0444) and its group.
struct Sharing {
    mode_t readable = 0;
    gid_t group = 0;

    bool operator==(const Sharing &) const = default;
};

// The sharing of a file by its status.
Sharing sharingOf(const struct stat &st);

// The sharing of the file at path, followed through a link as it is read;
// none when nothing is there, or not a regular file. A failed look is an
// error.
Result<std::optional<Sharing>> sharingOf(const QString &path);

// Gives the open file fd the sharing `like`: the group first (fchown, which
// never changes the owner), then exactly its read permissions, the file's
// other permission bits as they are and its read bits in `kept` never taken
// away. Only a member of the group (or root) may give it, and a file system
// of one group for all its files refuses: where the group cannot be given,
// the file keeps its own, whose members then read it only as everyone does,
// so that no group reads what it could not read before. The result is 0, or
// the errno why the group could not be given where its members read and
// everyone does not (the sharing narrowed). Any other failure is an error
// naming path.
Result<int> giveSharing(int fd, const QString &path, const Sharing &like, mode_t kept = 0);

// Whom a new file of the database at dtaPath (a rebuilt member, a stamp, an
// add's journal) lets read it: those the file it stands for lets, so that a
// database its owner shared (chmod go+r N/N.*, or chgrp G and chmod g+r
// N/N.*) stays shared whatever the writer's creation mask, and one kept
// private stays private. With nothing to be like, the new file is as made.
struct NewFileSharing {
    QString dtaPath;
    std::optional<Sharing> like;

    // Gives the open file fd the sharing (giveSharing), telling the user
    // once for the database and the group where the group could not be kept.
    Status shareTo(int fd, const QString &path) const;
};

// As the file at path (the new .dta an install's stamp waits beside), looked
// at without following a link; nothing to be like where it is not a file.
NewFileSharing sharedLike(const QString &dtaPath, const QString &path);

// As the database's .dta, as the listing finds it (a stamp, an add's journal);
// nothing to be like where it cannot be looked at.
NewFileSharing sharedLikeDta(const QString &dtaPath);

// Writes a whole file of the database in one step (textfile::writeAtomically),
// shared as given before its bytes are written.
Status writeShared(const QString &path, const QByteArray &bytes, const NewFileSharing &sharing);

} // namespace qiv::dbfiles
