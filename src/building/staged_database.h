// A new database written in a hidden folder inside its destination folder and moved into place only when complete.
#pragma once

#include "database/database_identity.h"
#include "database/member_files.h"
#include "platform/status.h"

#include <QList>
#include <QString>

#include <memory>

class QTemporaryDir;

namespace qiv {

class RecordAppender;

namespace building {

// The members a build of keywords writes, and those of one categorised after.
inline const QList<dbfiles::Member> kIndexMembers{dbfiles::Member::Dta, dbfiles::Member::Wrd, dbfiles::Member::Pth,
    dbfiles::Member::Dnf};
inline const QList<dbfiles::Member> kCategorisedMembers{dbfiles::Member::Dta, dbfiles::Member::Wrd,
    dbfiles::Member::Pth, dbfiles::Member::Dnf, dbfiles::Member::Dtg, dbfiles::Member::Ctg};

// Deletes the staging folders of the database name in folder (of any name
// when name is empty) that no live build locks: only real folders of the
// user, never through a link.
void removeLeftStagingFolders(const QString &folder, const QString &name);

// What every build writes through: a build that fails or is stopped only
// discards its hidden folder, so the database that was there stays whole.
class StagedDatabase {
public:
    StagedDatabase();
    ~StagedDatabase();
    StagedDatabase(const StagedDatabase &) = delete;
    StagedDatabase &operator=(const StagedDatabase &) = delete;

    // Makes the hidden folder "." + name + "-building-XXXXXX" inside
    // destinationFolder (made when missing), so that installing is one rename
    // per file on one file system whatever is mounted where, and locks it for
    // the build's whole life. Staging folders of the name that no live build
    // locks (a killed build's) are deleted first.
    Status create(const QString &destinationFolder, const QString &name);

    // The staged member file: the hidden folder, the name and the member's
    // canonical extension.
    QString member(dbfiles::Member member) const;

    // The path file (.pth) and the information file (.DNF), both empty.
    Status openRecords();
    bool recordsOpen() const { return m_pth != nullptr; }
    RecordAppender &pathFile() { return *m_pth; }
    RecordAppender &infoFile() { return *m_dnf; }
    // Writes what the two files hold back and closes them; the first failure.
    Status finishRecords();

    // Moves the staged database over the one at targetDta and removes the
    // hidden folder; produced names the members the build made
    // (installDatabase), and every other member the hidden folder holds (what
    // the review window added) goes in with them. A failure leaves the old
    // database whole, and so does a database that another program wrote to
    // since create, or one that the database check (checkDatabase) finds
    // broken.
    Status install(const QString &targetDta, const QList<dbfiles::Member> &produced);

    // Closes the files and removes the hidden folder with all it holds, and
    // the database's folder when create made it and nothing was installed.
    void discard();

    // Ok, or why the hidden folder could not be removed when the build ended
    // (installed, failed or stopped), naming it: it holds no part of the
    // database, but the user is told it is there.
    const Status &leftBehind() const { return m_left; }

private:
    Result<QList<dbfiles::Member>> withWhatTheReviewWrote(const QList<dbfiles::Member> &produced) const;
    Status checkedWhole() const;
    void removeMadeFolder();

    std::unique_ptr<QTemporaryDir> m_temp;
    DatabaseIdentity m_start; // the destination as the build found it
    QString m_madeFor; // the target .dta when create made its folder and nothing was installed yet
    int m_lock = -1; // the hidden folder, flock(2)ed while the build lives
    QString m_base; // the hidden folder + "/" + name
    Status m_left;
    std::unique_ptr<RecordAppender> m_pth;
    std::unique_ptr<RecordAppender> m_dnf;
};

} // namespace building
} // namespace qiv
