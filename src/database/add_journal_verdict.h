// What a dead add's journal is found to be: first by the history of the stamp beside it, then by the members.
#pragma once

#include "database/add_journal_format.h"
#include "database/database_stamp.h"
#include "database/members_judgement.h"
#include "platform/status.h"

#include <QString>

namespace qiv::dbfiles {

class JournalledMembers;

struct AddVerdict {
    MembersJudged members;
    // The add finished: the journal goes, nothing is taken back.
    bool finished = false;
    StampFile stamp; // the stamp now; none when there is none this user can read whole
};

// The stamp travels with the members, so its history tells what no length
// can: a stamp that describes them and has had a write the journal did not
// make, or has not had the state the journal was written after, is another
// copy's (a backup put back, a copy taken); one at a state of the journal's
// own add (before it, counted, finished) says the members are the journal's,
// at some moment of its add or damaged, unless they show bytes the add never
// wrote where the undo keeps them (another copy's members beside a stamp a
// copier left behind): whatever lies past their old ends is cut away, a
// member longer than the add leaves it too. A later state of its own history
// that describes them says the add finished and writes followed. Where no stamp describes them (none, damaged, of an earlier form,
// or left behind), they are judged by themselves (add_journal_judge.h).
// "Finished" needs the members to hold the whole add whatever the stamp
// names, but for a later state that describes them (later writes may have
// changed the add's records): a stamp at or after the add's finished state
// beside members that hold neither the add nor what the stamp describes was
// copied while the database changed, which is damage.
Result<AddVerdict> judgeJournal(const QString &dtaPath, const AddJournalContent &journal, const JournalledMembers &members);

// Whether the stamp leaves room for the members to be of the add's own
// history: there is none that prints them, or it is at a state of the add or
// after it. A whole journal under a temporary name stands for an emptied
// one in place only then: what is read beside a leftover is one database.
bool stampAllowsTheAdd(const StampFile &stamp, const AddStates &states);

} // namespace qiv::dbfiles
