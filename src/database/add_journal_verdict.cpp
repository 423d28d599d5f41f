// Judging a dead add's journal by the stamp's history and by the members beside it.
#include "database/add_journal_verdict.h"

#include "database/add_journal_judge.h"
#include "database/member_print.h"

namespace qiv::dbfiles {
namespace {

// Where the stamp stands in the journal's history.
enum class StampPlace {
    None, // no stamp that prints the members
    BeforeOrDuring, // the state the add began on, or the one it counted
    Done, // the state the add's commit leaves
    Later, // a later state of the add's own history
    Other, // a state of another history, or an older one
};

StampPlace placeOf(const StampFile &stamp, const AddStates &states)
{
    if (!stamp.exists() || !stamp.print)
        return StampPlace::None;
    if (stamp.now == states.before || stamp.now == states.during)
        return StampPlace::BeforeOrDuring;
    if (stamp.now == states.done)
        return StampPlace::Done;
    return stamp.hasHad(states.done) ? StampPlace::Later : StampPlace::Other;
}

// The print the members will have once the undo has written the old bytes
// back and cut each to its old length: a stamp at the state before the add,
// or at the one it counted, printed those.
Result<StampPrint> printAsTheUndoLeavesThem(const AddJournalContent &journal, const JournalledMembers &members)
{
    StampPrint print;
    for (const auto &[member, into] : { std::pair { Member::Dta, &print.dta }, { Member::Wrd, &print.wrd },
             { Member::Pth, &print.pth }, { Member::Dnf, &print.dnf } }) {
        *into = MemberPrint {};
        if (members.path(member).isEmpty())
            continue;
        QList<BytesAt> old;
        for (const WrittenRecord &record : journal.records)
            if (record.member == member && !record.old.isEmpty())
                old.append({ record.offset, record.old });
        const Result<MemberPrint> ends = printEnds(members.path(member), old, journal.before[std::size_t(member)]);
        if (!ends)
            return ends.status();
        *into = ends.value();
    }
    return print;
}

} // namespace

bool stampAllowsTheAdd(const StampFile &stamp, const AddStates &states)
{
    return placeOf(stamp, states) != StampPlace::Other;
}

Result<AddVerdict> judgeJournal(const QString &dtaPath, const AddJournalContent &journal, const JournalledMembers &members)
{
    AddVerdict verdict;
    const Result<StampFile> stamp = readStampOrNone(dtaPath);
    if (!stamp)
        return stamp.status();
    verdict.stamp = stamp.value();
    const AddStates &states = journal.states;
    const StampPlace place = placeOf(verdict.stamp, states);
    bool describes = false;
    if (place != StampPlace::None) {
        const Result<StampPrint> print = place == StampPlace::BeforeOrDuring ? printAsTheUndoLeavesThem(journal, members)
                                                                             : stampPrintOf(dtaPath);
        if (!print)
            return print.status();
        describes = verdict.stamp.describes(print.value());
    }
    if (describes && place == StampPlace::Other) {
        verdict.members = { MembersHold::AnotherCopy,
            verdict.stamp.hasHad(states.before)
                ? QStringLiteral("its stamp has had a write that the add did not make")
                : QStringLiteral("its stamp has not had the state the add began on"),
            {} };
        return verdict;
    }
    // Later writes may have changed the add's own records: a later state of
    // its history that describes the members speaks for them whole.
    const bool laterDescribes = describes && place == StampPlace::Later;
    const bool afterTheAdd = place == StampPlace::Done || place == StampPlace::Later;
    if (laterDescribes) {
        verdict.members = { MembersHold::New, {}, {} };
    } else {
        // Here a stamp that describes the members is at a state of the add.
        const Result<MembersJudged> held
            = judgeMembers(journal, members, describes ? Judging::OwnHistory : Judging::ByTheMembers);
        if (!held)
            return held.status();
        verdict.members = held.value();
        if (afterTheAdd && !describes && verdict.members.hold == MembersHold::AnotherCopy)
            verdict.members = { MembersHold::Damaged,
                QStringLiteral("its files were copied while it changed: its stamp names a state after the add "
                               "finished, and its files hold neither what the add left nor what the stamp "
                               "describes (%1)")
                    .arg(verdict.members.why),
                {} };
    }
    verdict.finished = laterDescribes || (afterTheAdd && verdict.members.hold == MembersHold::New);
    return verdict;
}

} // namespace qiv::dbfiles
