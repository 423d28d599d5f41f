// Record files read from one shared copy while a SharedReads lives: same records, and writes seen.
#include "database/database_files.h"
#include "database/posting_record.h"
#include "database/related_keyword_index.h"
#include "database/related_keywords.h"
#include "platform/fault_point.h"
#include "support/temp_home.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>

using namespace qiv;
using namespace Qt::StringLiterals;
using dbfiles::Member;

TEST(SharedReads, ServeTheFileAsItIsAndDropACopyOnWrite)
{
    test::TempHome home;
    test::TestDatabase spec;
    spec.documents = { { .path = u"/d/a.txt"_s, .keywords = { { u"market"_s, 2 }, { u"court"_s, 1 } } },
        { .path = u"/d/b.txt"_s, .keywords = { { u"market"_s, 7 } } } };
    const QString db = test::writeDatabase(home.path(), u"Law"_s, spec);

    // Reads below run while this SharedReads is in scope; the write and the external replacement
    // later in the test check that sharing never serves bytes older than the file on disk.
    RecordFile::SharedReads shared;
    RecordFile first = dbfiles::recordFile(db, Member::Dta);
    ASSERT_TRUE(first.open().isOk());
    // Three postings: "market" in both documents and "court" in the first.
    ASSERT_EQ(first.recordCount(), 3);
    const PostingRecord head = first.read<PostingRecord>(1);
    EXPECT_EQ(head.DocumentNumber, 2);
    // Record 4 lies past the three records, so fetch gives an empty array rather than an error.
    EXPECT_TRUE(first.fetch(4).isEmpty());
    qint64 scanned = 0;
    // Scanning from record 2 visits records 2 and 3; the callback always returns true, so the scan
    // runs to the end and counts 2.
    ASSERT_TRUE(first.scan(2, [&](qint64, QByteArrayView) { return ++scanned > 0; }).isOk());
    EXPECT_EQ(scanned, 2);

    // A write through another record file is seen by the next open.
    RecordFile writer = dbfiles::recordFile(db, Member::Dta);
    ASSERT_TRUE(writer.open(RecordFile::Access::ReadWrite).isOk());
    // Writing record 4 appends one record, so the next open must count 4 and return exactly this
    // record.
    ASSERT_TRUE(writer.writeRecord(4, PostingRecord { 2, 1, 1, 0, -1 }).isOk());
    writer.close();
    RecordFile second = dbfiles::recordFile(db, Member::Dta);
    ASSERT_TRUE(second.open().isOk());
    EXPECT_EQ(second.recordCount(), 4);
    EXPECT_EQ(second.read<PostingRecord>(4), (PostingRecord { 2, 1, 1, 0, -1 }));

    // So is a file replaced from outside.
    test::setMemberBytes(db, Member::Dta, test::memberBytes(db, Member::Dta).left(2 * 34));
    RecordFile third = dbfiles::recordFile(db, Member::Dta);
    ASSERT_TRUE(third.open().isOk());
    EXPECT_EQ(third.recordCount(), 2);
}

TEST(SharedReads, ManyLookupsOpenEachMemberFileOnce)
{
    test::TempHome home;
    test::TestDatabase spec;
    spec.documents = { { .path = u"/d/a.txt"_s, .keywords = { { u"market"_s, 2 }, { u"court"_s, 1 } } },
        { .path = u"/d/b.txt"_s, .keywords = { { u"market"_s, 7 }, { u"trade"_s, 3 } } } };
    const QString db = test::writeDatabase(home.path(), u"Law"_s, spec);
    // The answer without sharing is the baseline; asserting it is not a bare "|" ensures the
    // repeated lookups compare real results.
    const QString alone = mdlStrings::GetRelatedKeywords(db, u"market"_s, {}).valueOr(QString());
    ASSERT_NE(alone, u"|"_s);

    QStringList opened;
    // The hook records each "open" step and returns true, so every step still goes through.
    faults::setHook([&](const char *step) {
        if (std::strcmp(step, "open") == 0)
            opened.append(u"open"_s);
        return true;
    });
    {
        // Inside this scope, twenty lookups must together open each member file only once.
        RecordFile::SharedReads shared;
        for (int i = 0; i < 20; ++i)
            EXPECT_EQ(mdlStrings::GetRelatedKeywords(db, u"market"_s, {}).valueOr(QString()), alone);
    }
    // The hook is cleared before the count is checked, so it records nothing after the loop.
    faults::setHook({});
    // The information, path, word and posting files, each once.
    EXPECT_EQ(opened.size(), 4);
}

// A read that fails is an error whichever way the file is read: whole at its
// open under SharedReads (never a shorter file), or record by record under a
// lookup (never fewer hits). The next query reads afresh.
TEST(SharedReads, AFailedReadIsAnErrorOfTheOpenOrTheLookup)
{
    test::TempHome home;
    test::TestDatabase spec;
    spec.documents = { { .path = u"/d/a.txt"_s, .keywords = { { u"market"_s, 2 }, { u"court"_s, 1 } } },
        { .path = u"/d/b.txt"_s, .keywords = { { u"market"_s, 7 }, { u"trade"_s, 3 } } } };
    const QString db = test::writeDatabase(home.path(), u"Law"_s, spec);
    const QString alone = mdlStrings::GetRelatedKeywords(db, u"market"_s, {}).valueOr(QString());
    ASSERT_NE(alone, u"|"_s);
    // Restores the hook when the test ends, including when an ASSERT returns early.
    struct HookReset {
        ~HookReset() { faults::setHook({}); }
    } reset;
    // The hook refuses only the "pread" step, so positional reads fail while opens and other steps
    // succeed.
    const auto failReads = [](const char *step) { return std::strcmp(step, "pread") != 0; };

    {
        RecordFile::SharedReads shared;
        RecordFile file = dbfiles::recordFile(db, Member::Dta);
        faults::setHook(failReads);
        // Under SharedReads the open reads the whole file, so a failed read is an IoError of the
        // open itself and leaves the file closed.
        const Status opened = file.open();
        EXPECT_EQ(opened.code(), Status::Code::IoError);
        EXPECT_TRUE(opened.message().contains(u"Input/output error"_s)) << opened.message().toStdString();
        EXPECT_FALSE(file.isOpen());
        faults::setHook({});
        // With the hook cleared, the same object opens fully, and its record count is the member's
        // size divided by the record length.
        ASSERT_TRUE(file.open().isOk());
        EXPECT_EQ(file.recordCount(), test::memberBytes(db, Member::Dta).size() / PostingRecord::kLength);
    }

    for (const bool sharing : { false, true }) {
        SCOPED_TRACE(sharing ? "shared" : "record by record");
        std::optional<RecordFile::SharedReads> shared;
        if (sharing)
            shared.emplace();
        // The index is built before the hook is set, so only the lookup's reads can fail.
        const Result<std::shared_ptr<const RelatedKeywordIndex>> index = RelatedKeywordIndex::make(db, {});
        ASSERT_TRUE(index);
        faults::setHook(failReads);
        const Result<QString> failed = index.value()->related(u"market"_s);
        faults::setHook({});
        ASSERT_FALSE(failed);
        EXPECT_EQ(failed.status().code(), Status::Code::IoError);
        EXPECT_TRUE(failed.status().message().contains(u"Input/output error"_s))
            << failed.status().message().toStdString();
        // A second query without the hook must match the baseline, so the earlier failure was not
        // kept.
        const Result<QString> again = index.value()->related(u"market"_s);
        ASSERT_TRUE(again);
        EXPECT_EQ(again.value(), alone);
    }
}
