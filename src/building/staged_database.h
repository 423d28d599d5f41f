// A new database written in a hidden folder beside its destination and moved into place only when complete.
#pragma once

#include "database/member_files.h"
#include "platform/status.h"

#include <QString>

#include <memory>

class QTemporaryDir;

namespace qiv {

class RecordAppender;

namespace building {

// What every build writes through: a build that fails or is stopped only
// discards its hidden folder, so the database that was there stays whole.
class StagedDatabase {
public:
    StagedDatabase();
    ~StagedDatabase();
    StagedDatabase(const StagedDatabase &) = delete;
    StagedDatabase &operator=(const StagedDatabase &) = delete;

    // Makes the hidden folder "." + name + "-building-XXXXXX" in the folder
    // that holds destinationFolder (made when missing): a sibling, so that
    // installing is one rename per file.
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
    // hidden folder.
    Status install(const QString &targetDta);

    // Closes the files and removes the hidden folder with all it holds.
    void discard();

private:
    std::unique_ptr<QTemporaryDir> m_temp;
    QString m_base; // the hidden folder + "/" + name
    std::unique_ptr<RecordAppender> m_pth;
    std::unique_ptr<RecordAppender> m_dnf;
};

} // namespace building
} // namespace qiv
