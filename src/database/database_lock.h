// One writer at a time across programs: the advisory lock file beside a database's member files.
#pragma once

#include "platform/status.h"

#include <QString>

namespace qiv::dbfiles {

// The lock file of the database whose .dta path is given: "." + name +
// ".lock" in its folder, beside the install marker and the add journal. It
// stays for the database's whole life; only removing the database deletes it.
QString lockFilePath(const QString &dtaPath);

// Whether a file name is a database's lock file ("." + name + ".lock"), which
// listings of a database folder pass over.
bool isLockFileName(const QString &fileName);

// How long a take waits for another program to let go before it gives up.
inline constexpr int kLockWaitMs = 3000;

// Held by every write of a database (an install, an add, a journal replay,
// an edit): no other program reads or writes the database meanwhile. Within
// one program the locks of a database are counted, not exclusive, so a take
// nested in another (an add that opens its files, a lookup on another thread)
// goes ahead; a writer nested in a reader turns the program's shared hold
// into the exclusive one. After waitMs the take gives up with a Status saying
// that the database is in use by another program. Its lock file is made
// only so that the database's owner can always open it (lock_file.h); one
// this user may not open is refused with whose file it is and how to mend it.
class WriterLock {
public:
    explicit WriterLock(const QString &dtaPath, int waitMs = kLockWaitMs);
    ~WriterLock();
    WriterLock(const WriterLock &) = delete;
    WriterLock &operator=(const WriterLock &) = delete;

    const Status &status() const { return m_status; }
    explicit operator bool() const { return m_status.isOk(); }

    // Deletes the lock file while it is held, once the database itself is
    // gone: a program that waited for it finds the file gone and starts over.
    void removeLockFile();

private:
    QString m_lockPath;
    Status m_status;
};

// Held while an operation opens and reads the member files it needs, so no
// install of another program lands between two of its opens and no add
// changes records in place under it (an install alone would not matter once
// the files are open: they keep their data whatever is renamed over them).
// A lock file that cannot be opened or made is no permission to read,
// whatever the mount (a read-only one may show a file system that another
// mount writes): the take fails with the reason, and lockFileUnopenable()
// says that another program may still be writing unseen (OpenedDatabase
// then reads only a copy it checked whole).
class ReaderLock {
public:
    explicit ReaderLock(const QString &dtaPath, int waitMs = kLockWaitMs);
    ~ReaderLock();
    ReaderLock(const ReaderLock &) = delete;
    ReaderLock &operator=(const ReaderLock &) = delete;

    const Status &status() const { return m_status; }
    explicit operator bool() const { return m_status.isOk(); }
    // Whether the take failed because this user cannot open the lock file
    // (another user's that it may not read; one it may not make: not there,
    // and not its database, its folder to write, or a writable mount).
    bool lockFileUnopenable() const { return m_unopenable; }
    // Lets go before the end of the scope.
    void release();

private:
    QString m_lockPath;
    Status m_status;
    bool m_unopenable = false;
    bool m_held = false;
};

// Deletes the lock file of the database when no program holds it (a database
// folder left with nothing else in it goes); false when one does. A lock
// file that is not there is not made for it.
bool removeUnusedLockFile(const QString &lockFilePath);

} // namespace qiv::dbfiles
