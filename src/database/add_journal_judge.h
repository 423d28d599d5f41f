// Whether the members beside an add journal are the ones it was written for, and how far the add got in them.
#pragma once

#include "database/add_journal_format.h"
#include "database/members_judgement.h"
#include "platform/status.h"

#include <QString>

namespace qiv::dbfiles {

// The members an add journal names, opened where they are (never through a
// link, never waiting on a pipe) and looked at through their descriptors,
// so that what is judged is what an undo writes. A member that is not there,
// or is not a file, stays closed and has length 0.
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
    // A folder, a pipe, a device or a link in the member's place.
    bool isNotAFile(Member member) const { return m_notAFile[std::size_t(member)]; }
    int fd(Member member) const { return m_fd[std::size_t(member)]; }
    const QString &path(Member member) const { return m_paths[std::size_t(member)]; }
    // Bytes from offset, as many as are there of length; an IoError when a read fails.
    Result<QByteArray> read(Member member, qint64 offset, qint64 length) const;

private:
    int m_fd[kJournalledCount] = { -1, -1, -1, -1 };
    bool m_notAFile[kJournalledCount] = {};
    MemberLengths m_lengths {};
    JournalledPaths m_paths;
};

// Judges the members record by record (members_judgement.h):
//  - a member longer than the add would leave it holds bytes the add never
//    wrote: another copy;
//  - below a member's old end, where the undo keeps what is there, each
//    byte of a record must be what was there before the add or what the add
//    wrote (a power loss tears a write, on some devices inside a sector):
//    one that is neither shows another copy;
//  - past a member's old end the undo cuts everything away, so what is there
//    decides nothing: the add's bytes, zeros or the stale bytes of a file
//    system that put the new size on the disk before the data are all part
//    of the way (strayPastOldEnd says where there are bytes neither the
//    add's nor zeros, which another copy's add can leave too);
//  - a member shorter than its old length, missing where it had bytes, or
//    not a file is damage: the undo cannot put it back.
// Corruption when the journal's old lengths would keep a record the add
// appended (a journal made by hand: the undo would leave part of the add
// behind). An IoError when a member cannot be read.
Result<MembersJudged> judgeMembers(const AddJournalContent &journal, const JournalledMembers &members);

} // namespace qiv::dbfiles
