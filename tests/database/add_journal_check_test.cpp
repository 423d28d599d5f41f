// The checks an add journal passes before it is replayed: whose members, which lengths, which records.
#include "database/add_journal_check.h"

#include <QtEndian>

#include <gtest/gtest.h>

#include <limits>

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

void putNumber(QByteArray &bytes, qint64 value)
{
    char raw[8];
    qToLittleEndian<qint64>(value, raw);
    bytes.append(raw, 8);
}

// The second form: lengths, devices and file numbers, and entries without checksums.
QByteArray secondFormHeader(const JournalledFiles &before)
{
    QByteArray header("QIVADD2\n");
    for (const FileIdentity &file : before) {
        putNumber(header, file.size);
        putNumber(header, qint64(file.device));
        putNumber(header, qint64(file.inode));
    }
    return header;
}

QByteArray secondFormEntry(int member, qint64 offset, const QByteArray &old)
{
    QByteArray entry(1, char(member));
    putNumber(entry, offset);
    putNumber(entry, old.size());
    return entry + old;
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
    JournalledFiles beforeManyWords = membersBefore();
    beforeManyWords[2].size = 0;
    JournalledFiles manyWordsNow = membersNow();
    manyWordsNow[2].size = 36 * (kMostKeywordsPerAdd + 1);
    QByteArray torn = journalHeader(membersBefore()) + journalEntry(3, 34 * 2, posting);
    const qsizetype tornAt = torn.size() + 20;
    torn += journalEntry(3, 34 * 3, posting) + journalEntry(3, 34 * 4, posting);
    torn[tornAt] = char(torn[tornAt] ^ 0x40);
    QByteArray tornHeader = sound;
    tornHeader[30] = char(tornHeader[30] ^ 0x01);
    QByteArray tooMany = journalHeader(membersBefore());
    for (qsizetype i = 0; i <= 1 + kMostKeywordsPerAdd; ++i)
        tooMany += journalEntry(3, 0, posting);
    QByteArray tooLong = journalHeader(membersBefore());
    tooLong.resize(mostJournalBytes() + 1, '\0');
    // A whole number of records whose end lies past the largest offset there is.
    const qint64 nearTheTop = std::numeric_limits<qint64>::max() / 34 * 34;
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
        { "an entry whose end overflows", journalHeader(membersBefore()) + journalEntry(3, nearTheTop, posting),
            membersNow(), "not one of its records", 0 },
        { "an information record not the document's",
            journalHeader(membersBefore()) + journalEntry(1, 0, QByteArray(1286, 'i')), membersNow(),
            "not one of its records", 0 },
        { "entries torn by a power loss", torn, membersNow(), nullptr, 1 },
        { "a torn header", tornHeader, membersNow(), "not whole", 0 },
        { "more word records than one add makes", journalHeader(beforeManyWords), manyWordsNow,
            "more than one document", 0 },
        { "more kept records than one add keeps", tooMany, membersNow(), "keeps more records", 0 },
        { "longer than a journal can be", tooLong, membersNow(), "longer than the journal", 0 },
        { "the first form, which names no files", "QIVADD1\n" + QByteArray(32, '\0'), membersNow(),
            "earlier version", 0 },
        { "the second form", secondFormHeader(membersBefore()) + secondFormEntry(3, 34 * 2, posting), membersNow(),
            nullptr, 1 },
        { "the second form, its entry's end overflowing",
            secondFormHeader(membersBefore()) + secondFormEntry(3, nearTheTop, posting), membersNow(),
            "not one of its records", 0 },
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

// What the undo would cut off the information file below the document's own
// record is the gap an add fills with zeros; the replay checks those bytes.
TEST(AddJournalCheck, TheInformationRecordsBelowTheDocumentsAreAGapToCheck)
{
    JournalledFiles before = membersBefore();
    before[1].size = 0;
    const Result<CheckedJournal> checked = checkAddJournal(journalHeader(before), membersNow());
    ASSERT_TRUE(checked.isOk()) << checked.status().message().toStdString();
    EXPECT_EQ(checked.value().gapFrom, 0);
    EXPECT_EQ(checked.value().gapTo, 1286 * 2);

    const Result<CheckedJournal> none = checkAddJournal(journalHeader(membersBefore()), membersNow());
    ASSERT_TRUE(none.isOk());
    EXPECT_EQ(none.value().gapFrom, none.value().gapTo);
}
