// Whether a record an undo keeps leads into the records it cuts away.
#pragma once

#include "database/add_journal_format.h"
#include "platform/status.h"

#include <QSet>
#include <QString>

#include <array>

namespace qiv::dbfiles {

class JournalledMembers;

// An undo keeps every record below a member's old end and cuts away what lies
// past it. An add relinks only the records its journal names, so a word's
// first posting or a posting's next link that leads past the posting file's
// old end from any other record was written by no add of this journal: the
// members are another copy's (a backup whose own add relinked a word the
// dead add never touched), or damaged. Kept, such a link would lead past the
// end once the undo is done. Says where the first one is; empty when there
// is none. An IoError when a member cannot be read.
Result<QString> linkIntoTheCut(const AddJournalContent &journal, const JournalledMembers &members);

// The same for an add known by each member's length before it and the
// offsets of the whole records it may have written over (a journal of an
// earlier form, which kept those).
using WrittenOffsets = std::array<QSet<qint64>, kJournalledCount>;
Result<QString> linkIntoTheCut(const MemberLengths &before, const WrittenOffsets &written, const JournalledMembers &members);

} // namespace qiv::dbfiles
