// Judging a dead add's journal by the stamp's history and by the members beside it.
#include "database/add_journal_verdict.h"

#include "database/add_journal_judge.h"
#include "database/database_check.h"
#include "database/member_print.h"

namespace qiv::dbfiles {
namespace {

// Where the stamp stands in the journal's history.
enum class StampPlace {
    None, // no stamp that prints the members
    Before, // the state the add began on
    During, // the state the add counted before it wrote
    Done, // the state the add's commit leaves
    Later, // a later state of the add's own history
    Other, // a state of another history, or an older one
};

StampPlace placeOf(const StampFile &stamp, const AddStates &states)
{
    if (!stamp.exists() || !stamp.print)
        return StampPlace::None;
    if (stamp.now == states.before)
        return StampPlace::Before;
    if (stamp.now == states.during)
        return StampPlace::During;
    if (stamp.now == states.done)
        return StampPlace::Done;
    return stamp.hasHad(states.done) ? StampPlace::Later : StampPlace::Other;
}

// The print the members will have once cut to the given lengths, with the
// add's old bytes written back where `back` says: the undo leaves the
// members so, which a stamp at the state before the add or at the one it
// counted printed; cut to the lengths the add left, they are what its
// finished state printed (a disk check can join a freed cluster to a member).
Result<StampPrint> printCutTo(
    const AddJournalContent &journal, const JournalledMembers &members, const MemberLengths &lengths, bool back)
{
    StampPrint print;
    for (const auto &[member, into] : { std::pair { Member::Dta, &print.dta }, { Member::Wrd, &print.wrd },
             { Member::Pth, &print.pth }, { Member::Dnf, &print.dnf } }) {
        *into = MemberPrint {};
        if (members.path(member).isEmpty())
            continue;
        QList<BytesAt> old;
        if (back)
            for (const WrittenRecord &record : journal.records)
                if (record.member == member && !record.old.isEmpty())
                    old.append({ record.offset, record.old });
        const Result<MemberPrint> ends = printEnds(members.path(member), old, lengths[std::size_t(member)]);
        if (!ends)
            return ends.status();
        *into = ends.value();
    }
    return print;
}

// Whether the stamp describes the members as its place in the history has
// them: as the undo leaves them, as the finished add left them, or as they are.
Result<bool> describesAsPlaced(const QString &dtaPath, const StampFile &stamp, StampPlace place,
    const AddJournalContent &journal, const JournalledMembers &members)
{
    Result<StampPrint> print = StampPrint {};
    switch (place) {
    case StampPlace::None:
        return false;
    case StampPlace::Before:
    case StampPlace::During:
        print = printCutTo(journal, members, journal.before, true);
        break;
    case StampPlace::Done:
        print = printCutTo(journal, members, journal.after, false);
        break;
    case StampPlace::Later:
    case StampPlace::Other:
        print = stampPrintOf(dtaPath);
        break;
    }
    if (!print)
        return print.status();
    return stamp.describes(print.value());
}

bool longerThanTheAdd(const AddJournalContent &journal, const JournalledMembers &members)
{
    for (Member member : kJournalled)
        if (members.length(member) > journal.after[std::size_t(member)])
            return true;
    return false;
}

MembersJudged judgedAs(MembersHold hold, const QString &why = {})
{
    return { hold, why, {} };
}

// Members no stamp speaks for, which show nothing of the add and are not
// as they were before it: another copy's where they hold together, damage
// otherwise (said truly: neither the add's nor whole).
Result<MembersJudged> copyOrDamage(const QString &dtaPath, const MembersJudged &held)
{
    const Status whole = checkHoldsTogether(dtaPath);
    if (whole)
        return judgedAs(MembersHold::AnotherCopy,
            QStringLiteral("its files hold nothing of that add and hold together, though no stamp describes them "
                           "(%1)")
                .arg(held.why));
    if (whole.code() != Status::Code::Corruption)
        return whole;
    return judgedAs(MembersHold::Damaged,
        QStringLiteral("its files are neither those the add was written for nor whole: %1; and %2")
            .arg(held.why, whole.message()));
}

} // namespace

bool stampAllowsTheAdd(const StampFile &stamp, const AddStates &states)
{
    return placeOf(stamp, states) != StampPlace::Other;
}

// One answer for each place of the stamp, whether it describes the members,
// and what they hold:
//
//   stamp                  | describes | members judged | answer
//   -----------------------+-----------+----------------+-----------------------------------------------
//   another history, older | yes       | -              | another copy
//   later, its own history | yes       | by themselves  | part way: the stamp lies, taken back; else finished
//   done                   | yes (cut) | own history    | new: finished (cut back to its ends); else as held
//   before                 | yes (undo)| own history    | new: finished, given its finished state; else as held
//   during                 | yes (undo)| own history    | as held: new is taken back
//   none, or any other     | no        | by themselves  | new: finished, given its finished state; old, part
//                          |           |                | way: as held; another copy, or damage that shows
//                          |           |                | nothing of the add: another copy where the members
//                          |           |                | hold together (given a new history), else damage;
//                          |           |                | beside a stamp after the add, members that show part
//                          |           |                | of it and something else were copied while it changed
Result<AddVerdict> judgeJournal(const QString &dtaPath, const AddJournalContent &journal, const JournalledMembers &members)
{
    AddVerdict verdict;
    const Result<StampFile> stamp = readStampOrNone(dtaPath);
    if (!stamp)
        return stamp.status();
    verdict.stamp = stamp.value();
    const AddStates &states = journal.states;
    const StampPlace place = placeOf(verdict.stamp, states);
    const Result<bool> describes = describesAsPlaced(dtaPath, verdict.stamp, place, journal, members);
    if (!describes)
        return describes.status();
    const bool afterTheAdd = place == StampPlace::Done || place == StampPlace::Later;

    if (describes.value() && place == StampPlace::Other) {
        verdict.stampSpoke = true;
        verdict.members = judgedAs(MembersHold::AnotherCopy,
            verdict.stamp.hasHad(states.before) ? QStringLiteral("its stamp has had a write that the add did not make")
                                                : QStringLiteral("its stamp has not had the state the add began on"));
        return verdict;
    }
    const Judging judging = describes.value() && place != StampPlace::Later ? Judging::OwnHistory : Judging::ByTheMembers;
    const Result<MembersJudged> held = judgeMembers(journal, members, judging);
    if (!held)
        return held.status();
    verdict.members = held.value();
    const MembersHold hold = verdict.members.hold;

    if (describes.value() && place == StampPlace::Later) {
        verdict.stampSpoke = true;
        // Later writes may have changed the add's own records, so only
        // members that hold part of it and nothing else show the stamp lies.
        verdict.finished = hold != MembersHold::PartWay;
        if (verdict.finished)
            verdict.members = judgedAs(MembersHold::New);
        return verdict;
    }
    if (describes.value()) {
        // The add counts its state before it writes: beside members that
        // hold all of it, a stamp at the state it began on is not one it
        // left, and the whole add is the finished add; at the state it
        // counted, the add was cut before its commit and is taken back.
        verdict.finished = (place == StampPlace::Done || place == StampPlace::Before) && hold == MembersHold::New;
        verdict.cutPastTheAdd = verdict.finished && longerThanTheAdd(journal, members);
        verdict.stampSpoke = place != StampPlace::Before;
        // Read as they are, the members are not what the stamp describes
        // (that is them as the undo or the finish would leave them): they
        // must hold together, and are given a history of their own.
        if (hold == MembersHold::AnotherCopy) {
            const Result<MembersJudged> judged = copyOrDamage(dtaPath, verdict.members);
            if (!judged)
                return judged.status();
            verdict.members = judged.value();
            verdict.stampSpoke = false;
        }
        return verdict;
    }
    // No stamp speaks for the members: what they hold decides, never their
    // lengths alone.
    switch (hold) {
    case MembersHold::New:
        verdict.finished = true;
        break;
    case MembersHold::Old:
    case MembersHold::PartWay:
        break;
    case MembersHold::AnotherCopy:
    case MembersHold::Damaged:
        if (afterTheAdd && verdict.members.showsTheChange) {
            verdict.members = judgedAs(MembersHold::Damaged,
                QStringLiteral("its files were copied while it changed: its stamp names a state after the add "
                               "finished, and its files hold neither what the add left nor what the stamp "
                               "describes (%1)")
                    .arg(verdict.members.why));
        } else if (hold == MembersHold::AnotherCopy || !verdict.members.showsTheChange) {
            const Result<MembersJudged> judged = copyOrDamage(dtaPath, verdict.members);
            if (!judged)
                return judged.status();
            verdict.members = judged.value();
        }
        break;
    }
    return verdict;
}

} // namespace qiv::dbfiles
