// An add journal's members judged record by record: what the add left at any moment of it, torn writes and whatever lies past an old end included, is its own; a member cut short is damage; only bytes the undo keeps that neither the add wrote nor were there show another copy.
#include "database/add_journal_judge.h"

#include "support/temp_home.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

using namespace qiv;
using namespace qiv::dbfiles;
using namespace Qt::StringLiterals;

namespace {

// Each posting is 34 bytes, so every fixture offset is a multiple of it: the 16th posting starts
// at 15 * 34 = 510 and ends at 544, crossing the 512-byte boundary.
constexpr qint64 kPosting = 34;

// A posting of document 7 whose bytes tell it from every other one.
QByteArray posting(int seed)
{
    QByteArray record(kPosting, '\0');
    // Byte i of the record is seed * 31 + i + 1, cut to a char, so postings of different seeds
    // differ in their bytes.
    for (qsizetype i = 0; i < record.size(); ++i)
        record[i] = char(seed * 31 + i + 1);
    const double document = 7;
    // Bytes 16 to 23 hold the double 7, the document number, so every posting names document 7
    // whatever its seed; the check tests put a posting's document at this same offset.
    std::memcpy(record.data() + 16, &document, sizeof document);
    return record;
}

// The journal of an add to a posting file of 20 postings that writes over
// the 16th (which straddles the disk's first 512-byte sector) and appends
// a 21st; the other members it leaves as they were.
struct Fixture {
    // Declared before dta, because dta's initializer calls home.path() and members are built in
    // declaration order.
    test::TempHome home;
    QString dta = home.path() + u"/db/N.dta"_s;
    QByteArray before;
    AddJournalContent journal;

    Fixture()
    {
        for (int i = 1; i <= 20; ++i)
            before += posting(i);
        // Only the posting file has a length: 20 * 34 = 680 bytes before the add and 714 after,
        // one posting more.
        journal.before = { before.size(), 0, 0, 0 };
        journal.after = { before.size() + kPosting, 0, 0, 0 };
        // Two records: the write at 510 over posting(16), the bytes the loop above left there,
        // with posting(100) as the new bytes; and the append at 680, which has no old bytes, with
        // posting(101).
        journal.records = { { Member::Dta, 15 * kPosting, posting(16), posting(100) },
            { Member::Dta, 20 * kPosting, {}, posting(101) } };
    }
    QByteArray done() const
    {
        // The finished add: posting(100) in the 16th slot and posting(101) appended.
        QByteArray bytes = before;
        bytes.replace(15 * kPosting, kPosting, posting(100));
        return bytes + posting(101);
    }
    // Writes the given bytes as the posting file, then opens the members read-only. An open
    // failure comes back as its own status; otherwise the result is what judgeMembers makes of the
    // journal.
    Result<MembersJudged> judge(const QByteArray &postings, Judging judging)
    {
        home.writeFile(u"db/N.dta"_s, postings);
        JournalledMembers members;
        if (Status opened = members.open(dta, JournalledMembers::Access::Read); !opened)
            return opened;
        return judgeMembers(journal, members, judging);
    }
};

} // namespace

TEST(AddJournalJudge, WhatTheAddLeftAtAnyMomentIsItsOwnAndNothingElse)
{
    // Overwrites with.size() bytes at from; this leaves the length unchanged when the overwrite
    // lies inside the bytes.
    const auto tornAt = [](QByteArray bytes, qint64 from, const QByteArray &with) {
        bytes.replace(from, with.size(), with);
        return bytes;
    };
    // The 4th posting, which the add never wrote, led to the one it appends.
    const auto relinked = [&](const QByteArray &bytes) {
        QByteArray next(10, '\0');
        const double appended = 21;
        std::memcpy(next.data(), &appended, sizeof appended);
        // The write lands at 3 * 34 + 24 = 126, inside the 4th posting, which neither journal
        // record touches. It holds the double 21, the appended posting's number, and two zero
        // bytes.
        return tornAt(bytes, 3 * kPosting + 24, next);
    };
    // kOwn judges with a stamp of the database's own history beside it. The cases show that this
    // turns extra bytes past the add's end into New, but leaves a changed kept byte or a relink as
    // AnotherCopy.
    constexpr Judging kOwn = Judging::OwnHistory;
    constexpr Judging kAlone = Judging::ByTheMembers;
    const struct {
        const char *name;
        std::function<QByteArray(const Fixture &)> postings;
        MembersHold hold;
        // Cases that name no judging are judged by the members alone.
        Judging judging = kAlone;
    } cases[] = {
        { "nothing written yet", [](const Fixture &f) { return f.before; }, MembersHold::Old },
        { "all written", [](const Fixture &f) { return f.done(); }, MembersHold::New },
        { "the new posting only", [](const Fixture &f) { return f.before + posting(101); }, MembersHold::PartWay },
        { "the file grown, its data not on the disk",
            [](const Fixture &f) { return f.before + QByteArray(kPosting, '\0'); }, MembersHold::PartWay },
        { "the file grown over a deleted file's stale bytes",
            [](const Fixture &f) { return f.before + QByteArray(kPosting, 'Q'); }, MembersHold::PartWay },
        { "the new posting torn over stale bytes",
            [&](const Fixture &f) { return tornAt(f.before + QByteArray(kPosting, 'Q'), 20 * kPosting, posting(101).first(17)); },
            MembersHold::PartWay },
        { "another add's posting where this one appends, which the undo cuts away",
            [](const Fixture &f) { return f.before + posting(102); }, MembersHold::PartWay },
        { "the new posting cut by the file's end",
            [](const Fixture &f) { return f.before + posting(101).first(10); }, MembersHold::PartWay },
        { "the written-over posting torn at the sector's end",
            [&](const Fixture &f) { return tornAt(f.before, 15 * kPosting, posting(100).first(512 - 15 * kPosting)); },
            MembersHold::PartWay },
        { "the written-over posting torn inside the sector",
            [&](const Fixture &f) { return tornAt(f.before, 15 * kPosting, posting(100).first(1)); },
            MembersHold::PartWay },
        { "a byte the undo keeps that neither the add wrote nor was there",
            [&](const Fixture &f) { return tornAt(f.done(), 15 * kPosting + 3, QByteArray(1, char(0xEE))); },
            MembersHold::AnotherCopy },
        { "longer than the add leaves it",
            [](const Fixture &f) { return f.done() + posting(104); }, MembersHold::AnotherCopy },
        { "longer than the add leaves it, beside a stamp of its own history (a disk check's cluster)",
            [](const Fixture &f) { return f.done() + posting(104); }, MembersHold::New, kOwn },
        { "stale bytes past the old end, beside a stamp of its own history",
            [](const Fixture &f) { return f.before + QByteArray(kPosting, 'Q'); }, MembersHold::PartWay, kOwn },
        { "a posting the add never wrote leading to one it appends",
            [&](const Fixture &f) { return relinked(f.done()); }, MembersHold::AnotherCopy },
        { "a posting the add never wrote leading to one it appends, beside a stamp of its own history",
            [&](const Fixture &f) { return relinked(f.done()); }, MembersHold::AnotherCopy, kOwn },
        { "a byte the undo keeps that neither the add wrote nor was there, beside a stamp of its own history",
            [&](const Fixture &f) { return tornAt(f.done(), 15 * kPosting + 3, QByteArray(1, char(0xEE))); },
            MembersHold::AnotherCopy, kOwn },
        { "shorter than the add found it", [](const Fixture &f) { return f.before.chopped(kPosting); },
            MembersHold::Damaged },
        { "shorter than the add found it, beside a stamp of its own history",
            [](const Fixture &f) { return f.before.chopped(kPosting); }, MembersHold::Damaged, kOwn },
    };
    // Each case gets a fresh Fixture, and with it a fresh temporary home, so no file a case writes
    // reaches the next one.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        const Result<MembersJudged> judged = f.judge(c.postings(f), c.judging);
        ASSERT_TRUE(judged.isOk()) << judged.status().message().toStdString();
        EXPECT_EQ(judged.value().hold, c.hold) << judged.value().why.toStdString();
        // A reason is given only for the two verdicts that refuse the journal, AnotherCopy and
        // Damaged; Old, New and PartWay leave why empty.
        EXPECT_EQ(judged.value().why.isEmpty(), c.hold != MembersHold::AnotherCopy && c.hold != MembersHold::Damaged);
    }
}
