// What the members beside a leftover (an add journal, an install marker) hold, said once for both.
#pragma once

#include <QString>

namespace qiv::dbfiles {

// A leftover is a hidden file that can part from the members it was written
// for, and a power cut or a file system can damage the members under it. So
// what the members hold is one of five answers, and only one of them sets a
// leftover aside: another copy shown positively. Damage (something missing,
// cut short, or a mix no moment of the leftover's writer left) is refused
// with the leftover kept, unless the undo mends it; bytes the undo cuts away
// decide nothing.
enum class MembersHold {
    Old, // as before the add or install: nothing of it is there
    New, // wholly as the add or install leaves them
    PartWay, // each piece old or new, or cut away by the undo: a kill or a power cut between
    Damaged, // something missing or cut short, or old and new mixed as no moment of the writer left them
    AnotherCopy, // bytes the leftover's writer never wrote where nothing cuts them away: the members are another copy's
};

struct MembersJudged {
    MembersHold hold = MembersHold::Old;
    QString why; // for Damaged and AnotherCopy: the first thing found
    // Past an old end, where the undo cuts everything away, bytes the
    // leftover's writer never wrote and that are not zeros: a file system's
    // stale bytes, or another copy's add put back by its visible files. The
    // member they were found in; empty where there are none.
    QString strayPastOldEnd;
    // Some piece holds what the leftover's writer wrote there, where that is
    // not what was there before: the members show part of its change, not
    // only lengths that happen to agree.
    bool showsTheChange = false;
};

// Gathers what each piece of the members was found to hold, and gives the
// answer: another copy over damage, damage over the rest; then old when
// every piece is old, new when every piece is new, else part way. A piece
// that is both (the same bytes before and after) counts for either.
class MembersFindings {
public:
    void piece(bool isOld, bool isNew)
    {
        m_old = m_old && isOld;
        m_new = m_new && isNew;
    }
    // A piece of content (not a length, not a gap of zeros) found holding
    // the writer's bytes where they differ from the old ones.
    void shows(bool writersBytes) { m_shows = m_shows || writersBytes; }
    void damaged(const QString &why)
    {
        if (m_damaged.isEmpty())
            m_damaged = why;
    }
    void anotherCopy(const QString &why)
    {
        if (m_copy.isEmpty())
            m_copy = why;
    }
    bool showsAnotherCopy() const { return !m_copy.isEmpty(); }
    MembersJudged judged() const;

private:
    bool m_old = true;
    bool m_new = true;
    bool m_shows = false;
    QString m_damaged;
    QString m_copy;
};

} // namespace qiv::dbfiles
