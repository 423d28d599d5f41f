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

// Whose word the members beside a journal are judged on.
enum class Judging {
    // The stamp beside them is of the journal's own history and describes
    // them: a member longer than the add leaves it (a disk check that joined
    // a freed cluster to it) is part of the way, cut by the undo.
    OwnHistory,
    // No stamp speaks for them (none, damaged, of an earlier form, or one
    // that does not describe them): they are judged by themselves, and a
    // member longer than the add leaves it shows another copy.
    ByTheMembers,
};

// Judges the members record by record (members_judgement.h): below each
// member's old end, where the undo keeps what is there, each byte of a
// record the journal names must be what was there before the add or what
// the add wrote (a power loss tears a write, on some devices inside a
// sector): one that is neither shows another copy. Past it the add's bytes,
// zeros (a file grown before its data reached the disk) and stale bytes (a
// new size on the disk before its data) are all part of the way
// (strayPastOldEnd names where bytes neither the add's nor zeros lie, which
// another copy's add put back without its stamp can leave too). A member
// shorter than its old length, missing where it had bytes, or not a file is
// damage: the undo cannot put it back. Where the members would be taken
// back (part of the way, or the whole add), a record the undo keeps that
// leads into what it cuts (cut_links.h) shows another copy. Corruption when the journal's old lengths would keep a
// record the add appended (a journal made by hand: the undo would leave part
// of the add behind). An IoError when a member cannot be read.
Result<MembersJudged> judgeMembers(const AddJournalContent &journal, const JournalledMembers &members, Judging judging);

} // namespace qiv::dbfiles
