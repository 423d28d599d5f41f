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
    // ... and members its finished state describes are longer than it left
    // them (a disk check joined a freed cluster): cut back to its ends.
    bool cutPastTheAdd = false;
    // A stamp spoke for the members. Where none did, the members are given
    // one once settled: the add's finished state over a finished add, a new
    // history over another copy's (they hold together), as the undo puts the
    // state before the add back.
    bool stampSpoke = false;
    StampFile stamp; // the stamp now; none when there is none this user can read whole
};

// The stamp travels with the members, so its history tells what no length
// can: a stamp that describes them and has had a write the journal did not
// make, or has not had the state the journal was written after, is another
// copy's (a backup put back, a copy taken). Beside one at a state of the
// journal's own add (before it, counted, finished) that describes them, the
// members are the journal's, at some moment of its add, or damaged: what
// lies past the ends the undo or the finish leaves is cut away, a member a
// disk check lengthened included. A later state of its own history that
// describes them says the add finished and writes followed, unless the
// members hold part of the add and nothing else (a stamp made by hand).
// Where no stamp describes them, what they hold decides, never their
// lengths alone: the whole add is the finished add, whatever the stamp
// beside them; part of it is taken back, but beside a stamp after the add it
// is a copy taken while the database changed; members that show nothing of
// the add are another copy's where they hold together (the check), and
// damaged otherwise. The table is in the code.
Result<AddVerdict> judgeJournal(const QString &dtaPath, const AddJournalContent &journal, const JournalledMembers &members);

// Whether the stamp leaves room for the members to be of the add's own
// history: there is none that prints them, or it is at a state of the add or
// after it. A whole journal under a temporary name stands for an emptied
// one in place only then: what is read beside a leftover is one database.
bool stampAllowsTheAdd(const StampFile &stamp, const AddStates &states);

} // namespace qiv::dbfiles
