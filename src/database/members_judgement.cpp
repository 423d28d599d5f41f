// The one answer of what the members beside a leftover hold.
#include "database/members_judgement.h"

namespace qiv::dbfiles {

MembersJudged MembersFindings::judged() const
{
    if (!m_copy.isEmpty())
        return { MembersHold::AnotherCopy, m_copy, {} };
    if (!m_damaged.isEmpty())
        return { MembersHold::Damaged, m_damaged, {} };
    if (m_old)
        return { MembersHold::Old, {}, {} };
    return { m_new ? MembersHold::New : MembersHold::PartWay, {}, {} };
}

} // namespace qiv::dbfiles
