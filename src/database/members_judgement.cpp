// The one answer of what the members beside a leftover hold.
#include "database/members_judgement.h"

namespace qiv::dbfiles {

MembersJudged MembersFindings::judged() const
{
    MembersJudged judged;
    if (!m_copy.isEmpty())
        judged = { MembersHold::AnotherCopy, m_copy, {} };
    else if (!m_damaged.isEmpty())
        judged = { MembersHold::Damaged, m_damaged, {} };
    else if (m_old)
        judged = { MembersHold::Old, {}, {} };
    else
        judged = { m_new ? MembersHold::New : MembersHold::PartWay, {}, {} };
    judged.showsTheChange = m_shows;
    return judged;
}

} // namespace qiv::dbfiles
