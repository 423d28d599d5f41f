// Whether the members beside an add journal are the ones it was written for, and how far the add got in them.
#pragma once

#include "database/add_journal_format.h"
#include "platform/status.h"

#include <QString>

namespace qiv::dbfiles {

// The members an add journal names, opened where they are (never through a
// link) and looked at through their descriptors, so that what is judged is
// what an undo writes. A member that is not there stays closed and has
// length 0.
class JournalledMembers {
public:
    enum class Access { Read, ReadWrite };
    JournalledMembers() = default;
    ~JournalledMembers();
    JournalledMembers(const JournalledMembers &) = delete;
    JournalledMembers &operator=(const JournalledMembers &) = delete;

    // Opens the members of the database found by one listing of its folder.
    Status open(const QString &dtaPath, Access access);

    qint64 length(Member member) const { return m_lengths[std::size_t(member)]; }
    int fd(Member member) const { return m_fd[std::size_t(member)]; }
    const QString &path(Member member) const { return m_paths[std::size_t(member)]; }
    // Bytes from offset, as many as are there of length; an IoError when a read fails.
    Result<QByteArray> read(Member member, qint64 offset, qint64 length) const;

private:
    int m_fd[kJournalledCount] = { -1, -1, -1, -1 };
    MemberLengths m_lengths {};
    JournalledPaths m_paths;
};

// What the members hold against a journal's records.
enum class MembersHold {
    Before, // every record as it was before the add, every length the old one: nothing of the add is there
    Partly, // each record as before or as the add wrote it (a kill or a power loss between)
    Done, // every record as the add wrote it, every length the new one
    Other, // members the journal was not written for: a record or a length no moment of the add left
};

struct MembersJudged {
    MembersHold hold = MembersHold::Other;
    QString why; // for Other: the first thing found that the add did not leave
};

// Judges the members record by record. A power loss keeps of a record being
// written over any of its sectors old or new, and a file that grew may hold
// zeros where its data had not reached the disk: each 512-byte piece of a
// record must be what was there before the add or what the add wrote (or
// zeros past the member's old end), and every byte the add's lengths take
// in that no record covers (the information file's gap before the
// document's record) zeros. Corruption when the journal's old lengths would
// keep a record the add appended (a journal made by hand: the undo would
// leave part of the add behind). An IoError when a member cannot be read.
Result<MembersJudged> judgeMembers(const AddJournalContent &journal, const JournalledMembers &members);

} // namespace qiv::dbfiles
