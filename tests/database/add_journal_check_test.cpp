// The checks an add journal passes before it is replayed: whose members, which lengths, which records.
#include "database/add_journal_check.h"

#include <gtest/gtest.h>

using namespace qiv;
using namespace qiv::dbfiles;
using namespace Qt::StringLiterals;

namespace {

// Members as an add of one document left them: a path, an information
// record, a word and two postings more than before.
JournalledFiles membersNow()
{
    return { FileIdentity { 1, 10, 264 * 3 }, FileIdentity { 1, 11, 1286 * 3 }, FileIdentity { 1, 12, 36 * 5 },
        FileIdentity { 1, 13, 34 * 8 } };
}

JournalledFiles membersBefore()
{
    JournalledFiles before = membersNow();
    before[0].size = 264 * 2;
    before[1].size = 1286 * 2;
    before[2].size = 36 * 4;
    before[3].size = 34 * 6;
    return before;
}

} // namespace

TEST(AddJournalCheck, OnlyAnAddsJournalForTheseMembersIsObeyed)
{
    const QByteArray posting(34, 'p');
    const QByteArray sound = journalHeader(membersBefore()) + journalEntry(3, 34 * 2, posting);
    struct Case {
        const char *name;
        QByteArray journal;
        JournalledFiles now;
        const char *refusal; // nothing: obeyed
        qsizetype kept;
    };
    JournalledFiles rebuilt = membersNow();
    rebuilt[2].inode = 99;
    JournalledFiles shrunk = membersNow();
    shrunk[3].size = 34 * 5;
    JournalledFiles beforeTwoPaths = membersBefore();
    beforeTwoPaths[0].size = 264;
    const Case cases[] = {
        { "sound", sound, membersNow(), nullptr, 1 },
        { "its last entry cut by a kill", sound.chopped(10), membersNow(), nullptr, 0 },
        { "only a cut entry head", sound.chopped(34 + 5), membersNow(), nullptr, 0 },
        { "no entry yet", journalHeader(membersBefore()), membersNow(), nullptr, 0 },
        { "not a journal", "QIVADD9\n" + sound.mid(8), membersNow(), "not an add journal", 0 },
        { "a header cut short", sound.first(40), membersNow(), "inside its header", 0 },
        { "the members of a later build", sound, rebuilt, "replaced since", 0 },
        { "a length longer than the member", sound, shrunk, "more than the", 0 },
        { "two documents' paths", journalHeader(beforeTwoPaths), membersNow(), "more than one document", 0 },
        { "an entry of no member", journalHeader(membersBefore()) + journalEntry(7, 0, posting), membersNow(),
            "names no member", 0 },
        { "an entry past the old end", journalHeader(membersBefore()) + journalEntry(3, 34 * 6, posting),
            membersNow(), "not one of its records", 0 },
        { "an entry inside a record", journalHeader(membersBefore()) + journalEntry(3, 17, posting), membersNow(),
            "not one of its records", 0 },
        { "an entry longer than a record", journalHeader(membersBefore()) + journalEntry(3, 0, posting + 'x'),
            membersNow(), "not one of its records", 0 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Result<CheckedJournal> checked = checkAddJournal(c.journal, c.now);
        if (!c.refusal) {
            ASSERT_TRUE(checked.isOk()) << checked.status().message().toStdString();
            EXPECT_EQ(checked.value().kept.size(), c.kept);
            EXPECT_EQ(checked.value().lengths[3], 34 * 6);
            continue;
        }
        ASSERT_FALSE(checked.isOk());
        EXPECT_EQ(checked.status().code(), Status::Code::Corruption);
        EXPECT_TRUE(checked.status().message().contains(QString::fromLatin1(c.refusal)))
            << checked.status().message().toStdString();
    }
}
