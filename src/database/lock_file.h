// Opening a database's lock file, and making it only where its owner can always open it.
#pragma once

#include <QString>

namespace qiv::dbfiles {

// Who asks for the lock file, which decides whether a missing one is made.
enum class LockMaker {
    Reader, // makes it only for a database of its own
    Writer, // makes it for another user's database too, readable by everyone
};

// A descriptor of the lock file at lockPath for flock(2), or -1 with errno.
// One that exists but cannot be written is opened for reading, which is all
// flock needs. A missing one is made only so that the .dta's owner can
// always open it whatever the maker's creation mask: by the owner, with the
// .dta's read permissions (and writable by its owner); by a writer that is
// not the owner (a database a group writes), readable by everyone, since it
// holds nothing; never by a reader that is not the owner, whose file could
// shut the owner out (made 0600 under a mask of 077, or in a sticky folder
// where the owner could not even delete it). Where there is no .dta yet (a
// first build) a writer makes it under its creation mask. Where it is not
// made, errno is ENOENT. The owner of the .dta and of the lock file gives
// an existing lock file the read permissions the .dta has and it lacks, so
// that whoever may read the members (shared later by chmod go+r N/N.*, which
// leaves the hidden lock file out) reads under the lock. Made or widened by
// the owner, it takes the .dta's group too where that group reads the .dta
// and the owner may give it (chgrp G N/N.* leaves it out as well).
int openLockFile(const QString &lockPath, const QString &dtaPath, LockMaker maker);

// Why the lock file at lockPath could not be opened (error being the errno
// of openLockFile), in words that say whose file it is and how to mend it:
// a lock file another user made that this one may not open is named with
// its owner, never a bare "Permission denied".
QString lockFileRefusal(const QString &lockPath, const QString &dtaPath, int error);

} // namespace qiv::dbfiles
