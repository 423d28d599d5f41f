// The checks an add journal passes before it is replayed: for which database, which lengths, which records, how whole.
#include "database/add_journal_check.h"

#include "platform/crc32c.h"

#include <QtEndian>

#include <gtest/gtest.h>

#include <limits>

using namespace qiv;
using namespace qiv::dbfiles;
using namespace Qt::StringLiterals;

namespace {

constexpr DatabaseStamp kStamp { 0x5eed, 41, 0x1d };
// The states of one add over kStamp: counted while it writes, then finished.
const AddStates kStates { kStamp, { 0x5eed, 42, 0x2d }, { 0x5eed, 42, 0x3d } };

QByteArray journalHeader(const JournalledDatabase &before)
{
    AddStates states = kStates;
    states.before = before.stamp;
    return dbfiles::journalHeader(states, before.lengths);
}

MemberLengths lengths(qint64 dta, qint64 wrd, qint64 pth, qint64 dnf)
{
    return { dta, wrd, pth, dnf };
}

// The database as an add of one document left it: a path, an information
// record, a word and two postings more than before, its write counted.
JournalledDatabase databaseNow()
{
    return { kStates.during, lengths(34 * 8, 36 * 5, 264 * 3, 1286 * 3) };
}

JournalledDatabase databaseBefore()
{
    return { kStamp, lengths(34 * 6, 36 * 4, 264 * 2, 1286 * 2) };
}

// A journal as an add writes it: the header, the entries, and a seal over
// all of them but the last `unsealed`.
QByteArray sealed(const JournalledDatabase &before, const QList<QByteArray> &entries, qsizetype unsealed = 0)
{
    QByteArray journal = journalHeader(before);
    QByteArray body;
    for (qsizetype i = 0; i < entries.size() - unsealed; ++i)
        body += entries[i];
    const JournalSeal seal { 2, quint32(entries.size() - unsealed), body.size(), crc32c::of(body) };
    journal.replace(sealOffset(seal.sequence), encodeSeal(seal).size(), encodeSeal(seal));
    for (qsizetype i = entries.size() - unsealed; i < entries.size(); ++i)
        body += entries[i];
    return journal + body;
}

QByteArray flipped(QByteArray bytes, qsizetype at)
{
    bytes[at] = char(bytes[at] ^ 0x10);
    return bytes;
}

} // namespace

TEST(AddJournalCheck, OnlyAWholeJournalOfAnAddToThisDatabaseIsObeyed)
{
    const QByteArray posting(34, 'p');
    const QByteArray entry = journalEntry(Member::Dta, 34 * 2, posting);
    const QByteArray sound = sealed(databaseBefore(), { entry });
    const QByteArray second = journalEntry(Member::Dta, 34 * 3, posting);
    struct Case {
        const char *name;
        QByteArray journal;
        JournalledDatabase now;
        const char *refusal; // nothing: obeyed
        qsizetype kept;
    };
    JournalledDatabase rebuilt = databaseNow();
    rebuilt.stamp.install = 0xbeef;
    JournalledDatabase unstamped = databaseNow();
    unstamped.stamp = {};
    JournalledDatabase writtenSince = databaseNow();
    writtenSince.stamp.writes += 1;
    JournalledDatabase anotherCopy = databaseNow();
    anotherCopy.stamp.id = 0x4d; // the same count, written by another copy's add
    JournalledDatabase finished = databaseNow();
    finished.stamp = kStates.done;
    // The fourth form named the state before the add by its install number
    // and count alone, as the stamps of the first form did.
    QByteArray fourthForm = "QIVADD4\n";
    for (qint64 number : { qint64(kStamp.install), qint64(kStamp.writes), qint64(34 * 6), qint64(36 * 4),
             qint64(264 * 2), qint64(1286 * 2) }) {
        char raw[8];
        qToLittleEndian<qint64>(number, raw);
        fourthForm.append(raw, 8);
    }
    char headerSum[4];
    qToLittleEndian<quint32>(crc32c::of(fourthForm), headerSum);
    fourthForm.append(headerSum, 4);
    fourthForm += encodeSeal({ 1, 0, 0, crc32c::of({}) }) + QByteArray(24, '\0');
    JournalledDatabase firstFormStamp = databaseNow();
    firstFormStamp.stamp = { kStamp.install, kStamp.writes + 1, 0 };
    JournalledDatabase notYetCounted = databaseNow();
    notYetCounted.stamp = kStamp;
    JournalledDatabase shrunk = databaseNow();
    shrunk.lengths[std::size_t(Member::Dta)] = 34 * 5;
    JournalledDatabase beforeTwoPaths = databaseBefore();
    beforeTwoPaths.lengths[std::size_t(Member::Pth)] = 264;
    JournalledDatabase beforeManyWords = databaseBefore();
    beforeManyWords.lengths[std::size_t(Member::Wrd)] = 0;
    JournalledDatabase manyWordsNow = databaseNow();
    manyWordsNow.lengths[std::size_t(Member::Wrd)] = 36 * (kMostKeywordsPerAdd + 1);
    JournalledDatabase partialPath = databaseBefore();
    partialPath.lengths[std::size_t(Member::Pth)] = 264 * 2 + 3;
    JournalledDatabase manyPostingsBefore = databaseBefore();
    manyPostingsBefore.lengths[std::size_t(Member::Dta)] = 34 * 300;
    JournalledDatabase manyPostingsNow = databaseNow();
    manyPostingsNow.lengths[std::size_t(Member::Dta)] = 34 * 302;
    QList<QByteArray> tooMany;
    for (qsizetype i = 0; i < 2 + kMostKeywordsPerAdd + qsizetype(kJournalledCount); ++i)
        tooMany.append(journalEntry(Member::Dta, 34 * i, posting));
    QByteArray tooLong = journalHeader(databaseBefore());
    tooLong.resize(mostJournalBytes() + 1, '\0');
    QByteArray noEntryOfItsLength = journalEntry(Member::Dta, 0, {});
    QByteArray bothSealsBroken = flipped(flipped(sound, sealOffset(1) + 5), sealOffset(2) + 5);
    const qsizetype headerEnd = journalEntriesOffset();
    // A whole number of records whose end lies past the largest offset there is.
    const qint64 nearTheTop = std::numeric_limits<qint64>::max() / 34 * 34;
    const Case cases[] = {
        { "sound", sound, databaseNow(), nullptr, 1 },
        { "its write not counted yet", sound, notYetCounted, nullptr, 1 },
        { "no entry yet", journalHeader(databaseBefore()), databaseNow(), nullptr, 0 },
        { "an entry after the seal, cut by a kill", sealed(databaseBefore(), { entry, second }, 1).chopped(10),
            databaseNow(), nullptr, 1 },
        { "an entry after the seal, flipped", flipped(sealed(databaseBefore(), { entry, second }, 1), sound.size() + 3),
            databaseNow(), nullptr, 1 },
        { "an entry after the seal, whole", sealed(databaseBefore(), { entry, second }, 1), databaseNow(), nullptr, 2 },
        { "the last seal torn, its entries whole",
            flipped(sealed(databaseBefore(), { entry, second }), sealOffset(2) + 3), databaseNow(), nullptr, 2 },
        { "the partial path record it wrote over", sealed(partialPath, { journalEntry(Member::Pth, 528, "abc") }),
            databaseNow(), nullptr, 1 },
        { "a sealed entry flipped", flipped(sound, headerEnd + 20), databaseNow(), "not there whole", 0 },
        { "a sealed entry cut", sound.chopped(1), databaseNow(), "not there whole", 0 },
        { "cut after its first sealed entry", sealed(databaseBefore(), { entry, second }).first(sound.size()),
            databaseNow(), "not there whole", 0 },
        { "an empty entry, sealed", sealed(databaseBefore(), { noEntryOfItsLength, entry }), databaseNow(),
            "sealed is not whole", 0 },
        { "a record kept twice", sealed(databaseBefore(), { entry, journalEntry(Member::Dta, 34 * 2, "q"_ba.repeated(34)) }),
            databaseNow(), "twice", 0 },
        { "neither seal whole", bothSealsBroken, databaseNow(), "seals", 0 },
        { "not a journal", "QIVADDX\n" + sound.mid(8), databaseNow(), "not an add journal", 0 },
        { "a header cut short", sound.first(40), databaseNow(), "inside its header", 0 },
        { "a torn header", flipped(sound, 30), databaseNow(), "not whole", 0 },
        { "a database built since", sound, rebuilt, "another state", 0 },
        { "a database without a stamp", sound, unstamped, "another state", 0 },
        { "a database written since", sound, writtenSince, "another state", 0 },
        { "another copy's state of the same count", sound, anotherCopy, "another state", 0 },
        { "the add finished", sound, finished, "another state", 0 },
        { "the fourth form, its write counted in a first-form stamp", fourthForm, firstFormStamp, nullptr, 0 },
        { "the fourth form over a stamp with write ids", fourthForm, databaseNow(), "another state", 0 },
        { "a length longer than the member", sound, shrunk, "more than the", 0 },
        { "two documents' paths", journalHeader(beforeTwoPaths), databaseNow(), "more than one document", 0 },
        { "more word records than one add makes", journalHeader(beforeManyWords), manyWordsNow,
            "more than one document", 0 },
        { "an entry of no member", sealed(databaseBefore(), { journalEntry(Member::Ctg, 0, posting) }), databaseNow(),
            "names no member", 0 },
        { "an entry past the old end", sealed(databaseBefore(), { journalEntry(Member::Dta, 34 * 6, posting) }),
            databaseNow(), "not one of its records", 0 },
        { "an entry inside a record", sealed(databaseBefore(), { journalEntry(Member::Dta, 17, posting) }),
            databaseNow(), "not one of its records", 0 },
        { "an entry longer than a record", sealed(databaseBefore(), { journalEntry(Member::Dta, 0, posting + 'x') }),
            databaseNow(), "not one of its records", 0 },
        { "an entry whose end overflows", sealed(databaseBefore(), { journalEntry(Member::Dta, nearTheTop, posting) }),
            databaseNow(), "not one of its records", 0 },
        { "an information record not the document's",
            sealed(databaseBefore(), { journalEntry(Member::Dnf, 0, QByteArray(1286, 'i')) }), databaseNow(),
            "not one of its records", 0 },
        { "a partial record that is not the member's end",
            sealed(databaseBefore(), { journalEntry(Member::Pth, 264, "abc") }), databaseNow(),
            "not one of its records", 0 },
        { "more kept records than one add keeps", sealed(manyPostingsBefore, tooMany), manyPostingsNow,
            "keeps more records", 0 },
        { "longer than a journal can be", tooLong, databaseNow(), "longer than the journal", 0 },
        { "the first form", "QIVADD1\n" + QByteArray(32, '\0'), databaseNow(), "earlier version", 0 },
        { "the second form", "QIVADD2\n" + QByteArray(96, '\0'), databaseNow(), "earlier version", 0 },
        { "the third form", "QIVADD3\n" + QByteArray(132, '\0'), databaseNow(), "earlier version", 0 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Result<CheckedJournal> checked = checkAddJournal(c.journal, c.now);
        if (!c.refusal) {
            ASSERT_TRUE(checked.isOk()) << checked.status().message().toStdString();
            EXPECT_EQ(checked.value().kept.size(), c.kept);
            EXPECT_EQ(checked.value().states.before.install, kStamp.install);
            EXPECT_EQ(checked.value().states.before.writes, kStamp.writes);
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
    JournalledDatabase before = databaseBefore();
    before.lengths[std::size_t(Member::Dnf)] = 0;
    const Result<CheckedJournal> checked = checkAddJournal(journalHeader(before), databaseNow());
    ASSERT_TRUE(checked.isOk()) << checked.status().message().toStdString();
    EXPECT_EQ(checked.value().gapFrom, 0);
    EXPECT_EQ(checked.value().gapTo, 1286 * 2);

    const Result<CheckedJournal> none = checkAddJournal(journalHeader(databaseBefore()), databaseNow());
    ASSERT_TRUE(none.isOk());
    EXPECT_EQ(none.value().gapFrom, none.value().gapTo);
}

// The records an undo cuts off are the add's own: postings of its document,
// words whose chains start at them, its path and information records. A
// journal whose lengths would cut off records an add did not write (a
// header made with shorter lengths) is refused, whatever its checksums say.
TEST(AddJournalCheck, OnlyTheAddsOwnRecordsAreCutOff)
{
    const Result<CheckedJournal> checked = checkAddJournal(journalHeader(databaseBefore()), databaseNow());
    ASSERT_TRUE(checked.isOk());
    const auto number = [](double value, qsizetype at, qsizetype length) {
        QByteArray record(length, ' ');
        qToLittleEndian<double>(value, record.data() + at);
        return record;
    };
    const qint64 document = 3;
    const QByteArray ourPostings = number(document, 16, 34) + number(document, 16, 34);
    const QByteArray ourWord = number(7, 28, 36); // the first of the add's postings
    const QByteArray ourPath = number(document, 0, 264);
    const QByteArray ourInfo = number(document, 0, 1286);
    // What the undo leaves as each member's last record: old records.
    const std::array<QByteArray, kJournalledCount> oldLast
        = { number(2, 16, 34), number(5, 28, 36), number(2, 0, 264), number(2, 0, 1286) };
    const auto lastWith = [&](Member member, const QByteArray &record) {
        std::array<QByteArray, kJournalledCount> last = oldLast;
        last[std::size_t(member)] = record;
        return last;
    };
    struct Case {
        const char *name;
        std::array<QByteArray, kJournalledCount> tails; // by Member: dta, wrd, pth, DNF
        std::array<QByteArray, kJournalledCount> lastKept;
        bool refused;
    };
    const Case cases[] = {
        { "the add's own", { ourPostings, ourWord, ourPath, ourInfo }, oldLast, false },
        { "records a power loss left as zeros", { QByteArray(68, '\0'), QByteArray(36, '\0'), ourPath, ourInfo },
            oldLast, false },
        // An undo cut short after the .dta was cut, or a power loss that kept
        // a word record and lost the posting it points at.
        { "a word of the add's whose postings are cut off already", { QByteArray(), ourWord, ourPath, ourInfo }, oldLast, false },
        { "a word of the add's past the postings left", { ourPostings, number(9, 28, 36), ourPath, ourInfo }, oldLast,
            false },
        { "a posting of another document", { number(2, 16, 34) + number(document, 16, 34), ourWord, ourPath, ourInfo },
            oldLast, true },
        { "a word whose chain starts before the add", { ourPostings, number(6, 28, 36), ourPath, ourInfo }, oldLast,
            true },
        { "a word whose chain starts past any add's postings",
            { ourPostings, number(7 + kMostKeywordsPerAdd, 28, 36), ourPath, ourInfo }, oldLast, true },
        { "another document's path", { ourPostings, ourWord, number(2, 0, 264), ourInfo }, oldLast, true },
        { "another document's information", { ourPostings, ourWord, ourPath, number(2, 0, 1286) }, oldLast, true },
        // A header whose length takes in one record the add appended.
        { "a posting of the add's kept", { ourPostings, ourWord, ourPath, ourInfo },
            lastWith(Member::Dta, number(document, 16, 34)), true },
        { "a word of the add's kept", { ourPostings, ourWord, ourPath, ourInfo },
            lastWith(Member::Wrd, number(7, 28, 36)), true },
        { "the add's path kept", { ourPostings, ourWord, ourPath, ourInfo },
            lastWith(Member::Pth, number(document, 0, 264)), true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Status cut = checkCutRecords(checked.value(), c.tails, c.lastKept);
        EXPECT_EQ(cut.code() == Status::Code::Corruption, c.refused) << cut.message().toStdString();
    }
}

// A length taken from a journal may be any number: the checks never
// overflow on one (a path file near 2^61 bytes, as a sparse file can be).
TEST(AddJournalCheck, HugeLengthsAreComparedWithoutOverflow)
{
    const qint64 huge = qint64(264) << 53;
    JournalledDatabase before = databaseBefore();
    before.lengths[std::size_t(Member::Pth)] = huge;
    JournalledDatabase now = databaseNow();
    now.lengths[std::size_t(Member::Pth)] = huge + 264;
    const Result<CheckedJournal> checked = checkAddJournal(journalHeader(before), now);
    ASSERT_TRUE(checked.isOk()) << checked.status().message().toStdString();
    EXPECT_EQ(checked.value().document, (qint64(1) << 53) + 1);
    EXPECT_EQ(checked.value().gapTo, 1286 * 3);
}
