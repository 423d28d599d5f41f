// Taking back an add whose journal an earlier version of Qiv wrote: its old bytes replayed once every check holds.
#include "database/add_journal_check.h"
#include "database/add_journal_judge.h"
#include "database/cut_links.h"
#include "database/database_files.h"
#include "database/database_stamp.h"
#include "database/path_record.h"
#include "platform/fault_point.h"
#include "platform/system_error.h"
#include "platform/vb.h"

#include <array>

#include <unistd.h>

namespace qiv::dbfiles {
namespace {

// What the undo would cut off the information file below the add's own
// record must be the zeros the add filled that gap with.
Status checkFilledGap(const JournalledMembers &members, const CheckedJournal &checked)
{
    for (qint64 at = checked.gapFrom; at < checked.gapTo;) {
        const qint64 chunk = qMin<qint64>(checked.gapTo - at, 64 * 1024);
        const Result<QByteArray> block = members.read(Member::Dnf, at, chunk);
        if (!block)
            return block.status();
        if (block.value().size() != chunk || block.value().count('\0') != chunk)
            return Status::corruption(QStringLiteral("it would cut off information records that were there before the add"));
        at += chunk;
    }
    return Status::ok();
}

// The bytes of record `offset` of a member as the undo leaves it: the old
// bytes a sealed entry keeps for it, else what it holds now.
Result<QByteArray> asUndoLeavesIt(
    const CheckedJournal &checked, const JournalledMembers &members, Member member, qint64 offset, qint64 record)
{
    for (const KeptRecord &kept : checked.kept)
        if (kept.member == member && kept.offset == offset && kept.sealed)
            return kept.bytes.toByteArray();
    return members.read(member, offset, record);
}

} // namespace

Status replayEarlierJournal(const QString &dtaPath, const StampFile &stamp, const QByteArray &journal)
{
    JournalledMembers members;
    if (Status opened = members.open(dtaPath, JournalledMembers::Access::ReadWrite); !opened)
        return opened;
    MemberLengths lengths {};
    for (Member member : kJournalled)
        lengths[std::size_t(member)] = members.length(member);
    const Result<CheckedJournal> checked = checkAddJournal(journal, { stamp.now, lengths });
    if (!checked)
        return checked.status();
    // Everything is checked before anything is written.
    if (Status gap = checkFilledGap(members, checked.value()); !gap)
        return gap;
    std::array<QByteArray, kJournalledCount> tails;
    std::array<QByteArray, kJournalledCount> lastKept;
    for (Member member : kJournalled) {
        const std::size_t i = std::size_t(member);
        const qint64 from = cutRecordsOffset(checked.value(), member);
        if (members.fd(member) < 0)
            continue;
        const Result<QByteArray> tail = members.read(member, from, members.length(member) - from);
        if (!tail)
            return tail.status();
        tails[i] = tail.value();
        const qint64 record = recordLength(member);
        if (from >= record) {
            const Result<QByteArray> last = asUndoLeavesIt(checked.value(), members, member, from - record, record);
            if (!last)
                return last.status();
            lastKept[i] = last.value();
        }
    }
    if (Status cut = checkCutRecords(checked.value(), tails, lastKept); !cut)
        return cut;
    // An entry no seal covers keeps a record the add never wrote over: its
    // record still holds those bytes, or the entry is none of the add's.
    const auto stillHolds = [&](const KeptRecord &record) -> Result<bool> {
        const Result<QByteArray> now = members.fd(record.member) < 0
            ? Result<QByteArray>(QByteArray())
            : members.read(record.member, record.offset, record.bytes.size());
        return now ? Result<bool>(now.value() == record.bytes) : Result<bool>(now.status());
    };
    for (const KeptRecord &kept : checked.value().kept) {
        if (kept.sealed)
            continue;
        const Result<bool> holds = stillHolds(kept);
        if (!holds)
            return holds.status();
        if (!holds.value())
            return Status::corruption(
                QStringLiteral("a record it kept after its last seal is not what the .%1 file holds there")
                    .arg(canonicalExtension(kept.member)));
    }

    // It names what the add was about to write over, never what it wrote,
    // and the stamps of its time name no members: it is obeyed only where the
    // members show nothing but its own add. Nothing past the old ends names
    // another document (checked above), no member is shorter than before, and
    // every record it kept holds its old bytes or what the add makes of them
    // (a chain's link led to the add's postings). Anything else changed after
    // it was written, by whom it cannot tell (a backup's files put back under
    // it), and it is refused.
    const QList<KeptRecord> &kept = checked.value().kept;
    const auto changedSince = [](Member member) {
        return Status::stale(QStringLiteral("the database's .%1 file has changed since it was written, and it cannot "
                                            "show whether by its add or by files put back under it")
                                 .arg(canonicalExtension(member)));
    };
    for (Member member : kJournalled)
        if (members.length(member) < checked.value().lengths[std::size_t(member)])
            return changedSince(member);
    const qint64 firstPosting = cutRecordsOffset(checked.value(), Member::Dta) / recordLength(Member::Dta) + 1;
    const AppendedByTheAdd add { checked.value().document, firstPosting, firstPosting + kMostKeywordsPerAdd };
    WrittenOffsets written;
    bool linksShown = false; // a chain the add led to its own postings
    for (const KeptRecord &record : kept) {
        written[std::size_t(record.member)].insert(record.offset);
        if (!record.sealed || record.bytes.size() < recordLength(record.member))
            continue; // a record it never wrote over (checked above), or one the cut takes in
        const Result<QByteArray> now = members.read(record.member, record.offset, record.bytes.size());
        if (!now)
            return now.status();
        if (now.value() != record.bytes && !add.relinked(record.member, record.bytes, now.value()))
            return changedSince(record.member);
        linksShown = linksShown
            || (now.value() != record.bytes && (record.member == Member::Wrd || record.member == Member::Dta));
    }
    // A whole document past the old ends (its path record) is the add's, or
    // that of a copy put back under the journal that added a document of its
    // own at the same number: the journal names what its add was about to
    // write over, never what it wrote, so it cuts that document only where
    // the members show its add's own links to the postings it appended.
    const QByteArray &pathTail = tails[std::size_t(Member::Pth)];
    if (!linksShown && pathTail.size() >= recordLength(Member::Pth)
        && pathTail.first(recordLength(Member::Pth)).count('\0') != recordLength(Member::Pth)) {
        PathRecord path;
        const QString named = path.decodeFrom(QByteArrayView(pathTail).first(recordLength(Member::Pth)))
            ? vb::Trim(path.Path)
            : QString();
        return Status::stale(QStringLiteral("it would cut the document %1 (number %2) from the database, and nothing "
                                            "in the database's files shows that its add wrote it: a copy of the "
                                            "database put back under it may have added that document itself")
                                 .arg(named.isEmpty() ? QStringLiteral("whose path cannot be read") : named)
                                 .arg(checked.value().document));
    }
    // A record it did not keep was never written over by its add: one that
    // leads into what the undo cuts was changed by something else.
    const Result<QString> link = linkIntoTheCut(checked.value().lengths, written, members);
    if (!link)
        return link.status();
    if (!link.value().isEmpty())
        return Status::stale(QStringLiteral("the database's files have changed since it was written: %1").arg(link.value()));
    for (Member member : kJournalled) {
        const int fd = members.fd(member);
        if (fd < 0)
            continue; // the checks let only a file that was not there and is not there now through
        bool ok = true;
        // The oldest bytes of a record are the ones it had before the add: written last.
        for (qsizetype k = kept.size() - 1; ok && k >= 0; --k)
            if (kept[k].member == member && kept[k].sealed)
                ok = ::pwrite(fd, kept[k].bytes.data(), size_t(kept[k].bytes.size()), kept[k].offset)
                    == kept[k].bytes.size();
        ok = ok && ::ftruncate(fd, checked.value().lengths[std::size_t(member)]) == 0 && faults::pass("sync")
            && ::fsync(fd) == 0;
        if (!ok)
            return Status::ioError(QStringLiteral("Cannot put back %1: %2").arg(members.path(member), systemErrorText()));
    }
    // The write the add counted is taken back with it, on the disk before
    // the journal goes: a stamp left counted would tell a build begun before
    // the add that the database changed.
    const AddStates &states = checked.value().states;
    if (stamp.now == states.before)
        return Status::ok();
    return writeStamp(dtaPath, stamp.rewoundTo(states.before, states.replaced));
}

} // namespace qiv::dbfiles
