// The record file: counts from size, creation by writers only, short reads, writes at (n-1) x length, bulk appends.
#include "database/database_files.h"
#include "database/posting_chain.h"
#include "database/posting_record.h"
#include "database/record_appender.h"
#include "database/record_counters.h"
#include "database/record_file.h"
#include "platform/fault_point.h"
#include "support/failing_step.h"
#include "support/record_printers.h"
#include "support/temp_home.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <csignal>
#include <functional>
#include <cstring>

#include <sys/resource.h>

using namespace qiv;
using namespace Qt::StringLiterals;

// Exercises RecordFile and RecordAppender over fixed-length records numbered from 1. It covers
// counts taken from file size with any partial tail ignored, which open modes may create a missing
// file, and reads of numbers outside the file. It also covers block-sized scans and gathers,
// writes that land at their record and zero-fill gaps, and appends that resume after the last
// whole record. Failures come from status calls, permissions, a file-size limit and failed reads,
// injected through the support step guard or the fault hook, with each test's files under its own
// temporary home.
TEST(RecordFile, CountersFromFileSize)
{
    test::TempHome home;
    // A .dta path stands for the whole database; the .pth counter looks beside it in Law, which
    // does not exist yet.
    const QString dta = home.path() + u"/Law/Law.dta"_s;
    // Missing folder: nothing is created and the counter reports failure.
    EXPECT_EQ(mainMdl::CountPthRecords(dta).status().code(), Status::Code::NotFound);
    EXPECT_FALSE(QFileInfo::exists(home.path() + u"/Law"_s));

    const struct {
        qsizetype bytes;
        qint64 firstFree;
    } cases[] = {{0, 1}, {3 * 264, 4}, {3 * 264 + 100, 4}, {263, 1}};
    for (const auto &c : cases) {
        home.writeFile(u"Law/Law.pth"_s, QByteArray(c.bytes, 'x'));
        test::stampAsItIs(dta);
        EXPECT_EQ(mainMdl::CountPthRecords(dta).valueOr(0), c.firstFree) << c.bytes << " bytes";
    }
}

TEST(RecordFile, OnlyAWriterCreatesTheFile)
{
    test::TempHome home;
    // Two records' worth of 34 bytes each give a first free number of 3.
    const QString dta = home.writeFile(u"Law/Law.dta"_s, QByteArray(34 * 2, '\0'));
    test::stampAsItIs(dta);
    EXPECT_EQ(mainMdl::CountDtaRecords(dta).valueOr(0), 3);
    // A missing file reads as one of no records, and stays missing.
    EXPECT_EQ(mainMdl::CountWrdRecords(dta).valueOr(0), 1);
    EXPECT_FALSE(QFileInfo::exists(home.path() + u"/Law/Law.wrd"_s));
    // A Read open of the missing file succeeds with zero records and an empty fetch, yet the file
    // is still not made.
    RecordFile reader(home.path() + u"/Law/Law.wrd"_s, 36);
    ASSERT_TRUE(reader.open(RecordFile::Access::Read).isOk());
    EXPECT_TRUE(reader.isOpen());
    EXPECT_EQ(reader.recordCount(), 0);
    EXPECT_TRUE(reader.fetch(1).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(home.path() + u"/Law/Law.wrd"_s));
    RecordFile writer(home.path() + u"/Law/Law.wrd"_s, 36);
    // ReadWrite is the mode that creates it.
    ASSERT_TRUE(writer.open(RecordFile::Access::ReadWrite).isOk());
    EXPECT_TRUE(QFileInfo::exists(home.path() + u"/Law/Law.wrd"_s));

    // A path that names no database creates nothing anywhere.
    EXPECT_EQ(
        mainMdl::CountWrdRecords(home.path() + u"/Law/noextension"_s).status().code(), Status::Code::InvalidArgument);
    EXPECT_EQ(mainMdl::CountWrdRecords(QString()).status().code(), Status::Code::InvalidArgument);
    EXPECT_FALSE(QFileInfo::exists(u"wrd"_s));

    RecordFile existing(home.path() + u"/Law/Law.RCS"_s, 92);
    // ReadExisting never creates: a missing file is NotFound, not an empty one.
    EXPECT_EQ(existing.open(RecordFile::Access::ReadExisting).code(), Status::Code::NotFound);
    EXPECT_FALSE(QFileInfo::exists(home.path() + u"/Law/Law.RCS"_s));
}

TEST(RecordFile, ShortReadsEndTheFile)
{
    test::TempHome home;
    QByteArray bytes;
    for (int n = 1; n <= 3; ++n)
        bytes += PostingRecord{double(n), 1, double(n), double(n + 1), 0}.encode();
    bytes += QByteArray(10, '\x7f'); // a trailing partial record
    const QString path = home.writeFile(u"p.dta"_s, bytes);

    RecordFile file(path, PostingRecord::kLength);
    ASSERT_TRUE(file.open().isOk());
    // The 10 trailing bytes are no record, so the count is 3.
    EXPECT_EQ(file.recordCount(), 3);
    // With a read-ahead of 2, the order 1, 2, 3, 1, 3 goes back to records already passed, and
    // each read must still give the record asked for.
    file.setReadAhead(2);
    for (qint64 n : {1, 2, 3, 1, 3})
        EXPECT_EQ(file.read<PostingRecord>(n).WordNumber, double(n)) << n;
    for (qint64 n : {0, -1, 4, 1000})
        EXPECT_TRUE(file.fetch(n).isEmpty()) << n;
    // read turns a missing record into a default one, whereas tryRead gives no value, so only
    // tryRead tells a real record of zeros from none.
    EXPECT_EQ(file.read<PostingRecord>(4), PostingRecord{}); // the zero record
    EXPECT_FALSE(file.tryRead<PostingRecord>(0).has_value());

    qint64 visited = 0;
    // The scan starts at 2 and stops when the callback returns false; it returns n < 2, which is
    // false at once, so it visits 1.
    ASSERT_TRUE(file.scan(2, [&](qint64 n, QByteArrayView) {
        ++visited;
        return n < 2;
    }).isOk());
    EXPECT_EQ(visited, 1); // stopped when asked to
    visited = 0;
    // From 1, every whole record is visited, 3 in all, and the partial tail is not.
    ASSERT_TRUE(file.scan(1, [&](qint64, QByteArrayView) {
        ++visited;
        return true;
    }).isOk());
    EXPECT_EQ(visited, 3);
}

TEST(RecordFile, ScanReadsAFileLargerThanOneBlock)
{
    test::TempHome home;
    const QString path = home.path() + u"/big.dta"_s;
    RecordAppender out(path, PostingRecord::kLength);
    ASSERT_TRUE(out.open(RecordAppender::Start::Truncate).isOk());
    const qint64 total = 50'000; // several scan blocks and several appender flushes
    for (qint64 n = 1; n <= total; ++n)
        ASSERT_TRUE(out.appendRecord(PostingRecord{double(n), 0, 0, 0, 0}).isOk());
    // nextRecord is the number the next append would take, one past the last.
    EXPECT_EQ(out.nextRecord(), total + 1);
    ASSERT_TRUE(out.finish().isOk());

    RecordFile file(path, PostingRecord::kLength);
    ASSERT_TRUE(file.open().isOk());
    qint64 expected = 1;
    bool inOrder = true;
    ASSERT_TRUE(file.scan(1, [&](qint64 n, QByteArrayView bytes) {
        PostingRecord r;
        // Checks that the numbers come in order from 1, that each record decodes, and that its
        // word number matches its place.
        inOrder &= n == expected++ && r.decodeFrom(bytes) && r.WordNumber == double(n);
        return true;
    }).isOk());
    EXPECT_TRUE(inOrder);
    // expected ends one past the last, so every record was seen exactly once.
    EXPECT_EQ(expected, total + 1);
}

TEST(RecordFile, WritesGoToTheirRecordAndFillGapsWithZeros)
{
    test::TempHome home;
    // One whole record and 5 bytes of a second.
    const QString path = home.writeFile(u"w.dta"_s, QByteArray(PostingRecord::kLength + 5, 'x'));
    RecordFile file(path, PostingRecord::kLength);
    ASSERT_TRUE(file.open(RecordFile::Access::ReadWrite).isOk());
    const PostingRecord second{2, 2, 2, 2, -1};
    // Record 2 overwrites the partial record that trailed record 1.
    ASSERT_TRUE(file.writeRecord(2, second).isOk());
    // The partial tail is gone: the count is exactly 2.
    EXPECT_EQ(file.recordCount(), 2);
    // Record 5 starts at 4 × length, so records 3 and 4 become zero bytes.
    ASSERT_TRUE(file.writeRecord(5, second).isOk());
    EXPECT_EQ(file.recordCount(), 5);
    EXPECT_EQ(file.read<PostingRecord>(2), second);
    EXPECT_EQ(file.fetch(3).toByteArray(), QByteArray(PostingRecord::kLength, '\0'));
    EXPECT_EQ(file.fetch(4).toByteArray(), QByteArray(PostingRecord::kLength, '\0'));
    EXPECT_EQ(file.read<PostingRecord>(5), second);
    // Number 0 is no record, and the data must be exactly one record long.
    EXPECT_EQ(file.write(0, second.encode()).code(), Status::Code::InvalidArgument);
    EXPECT_EQ(file.write(1, "short").code(), Status::Code::InvalidArgument);
    file.close();
    // Five whole records and nothing else.
    EXPECT_EQ(QFileInfo(path).size(), 5 * PostingRecord::kLength);

    RecordFile readOnly(path, PostingRecord::kLength);
    ASSERT_TRUE(readOnly.open().isOk());
    // A default open is read-only and refuses writes.
    EXPECT_FALSE(readOnly.writeRecord(1, second).isOk());
}

TEST(RecordFile, AppenderContinuesAfterTheLastWholeRecord)
{
    test::TempHome home;
    // One record and a 3-byte partial tail.
    const QString path = home.writeFile(u"a.dta"_s, PostingRecord{1, 0, 0, 0, 0}.encode() + "xyz");
    {
        RecordAppender out(path, PostingRecord::kLength);
        ASSERT_TRUE(out.open(RecordAppender::Start::AtEnd).isOk());
        // AtEnd resumes after the last whole record, at 2, and the tail is dropped.
        EXPECT_EQ(out.nextRecord(), 2);
        ASSERT_TRUE(out.appendRecord(PostingRecord{2, 0, 0, 0, 0}).isOk());
        // A buffer of the wrong size is refused; the appender still finishes ok.
        EXPECT_FALSE(out.append("wrong size").isOk());
        ASSERT_TRUE(out.finish().isOk());
    }
    RecordFile file(path, PostingRecord::kLength);
    ASSERT_TRUE(file.open().isOk());
    EXPECT_EQ(file.recordCount(), 2);
    EXPECT_EQ(file.read<PostingRecord>(2).WordNumber, 2);
    EXPECT_EQ(QFileInfo(path).size(), 2 * PostingRecord::kLength);

    RecordAppender nowhere(home.path() + u"/missing/x.dta"_s, PostingRecord::kLength);
    // Truncate does not make a missing folder; the open is an IoError.
    EXPECT_EQ(nowhere.open(RecordAppender::Start::Truncate).code(), Status::Code::IoError);
}

// A status call of the folder that fails says nothing of whether the folder
// is there: a file opened for writing in it fails with the call's own
// reason, never "the folder does not exist", and nothing is created; a
// folder that is truly missing is still said to be.
TEST(RecordFile, AFolderThatCannotBeLookedAtIsAnErrorWithItsReason)
{
    test::TempHome home;
    ASSERT_TRUE(QDir().mkpath(home.path() + u"/Law"_s));
    const QString path = home.path() + u"/Law/Law.DNF"_s;
    const auto openFile = [](const QString &at) {
        RecordFile file(at, PostingRecord::kLength);
        return file.open(RecordFile::Access::ReadWrite);
    };
    const auto openAppender = [](const QString &at) {
        RecordAppender out(at, PostingRecord::kLength);
        return out.open(RecordAppender::Start::Truncate);
    };
    const struct {
        const char *name;
        std::function<Status(const QString &)> open;
        int folderStatusCall; // the file's own status call comes first where there is one
    } cases[] = {{"record file", openFile, 2}, {"appender", openAppender, 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Status opened;
        {
            // Only the folder's status call fails, and only inside this scope, so the later open
            // in a missing folder runs without faults.
            const test::FailingStep failing("stat", c.folderStatusCall);
            opened = c.open(path);
        }
        EXPECT_EQ(opened.code(), Status::Code::IoError);
        EXPECT_TRUE(opened.message().contains(u"Input/output error"_s)) << opened.message().toStdString();
        EXPECT_FALSE(opened.message().contains(u"does not exist"_s)) << opened.message().toStdString();
        EXPECT_FALSE(QFileInfo::exists(path));

        const Status nowhere = c.open(home.path() + u"/missing/x.dta"_s);
        EXPECT_EQ(nowhere.code(), Status::Code::IoError);
        EXPECT_TRUE(nowhere.message().contains(u"does not exist"_s)) << nowhere.message().toStdString();
    }
}

TEST(RecordFile, UnreadableFileIsAnError)
{
    test::TempHome home;
    const QString path = home.writeFile(u"Law/Law.pth"_s, QByteArray(264, ' '));
    // The owner may write but not read, so a read-only open must fail.
    QFile::setPermissions(path, QFileDevice::WriteOwner);
    RecordFile file(path, 264);
    // Where the process can read the file regardless of permissions, there is nothing to test.
    if (QFile(path).open(QIODevice::ReadOnly))
        GTEST_SKIP() << "running with permission to read anything";
    EXPECT_EQ(file.open().code(), Status::Code::IoError);
    // The counter, given the .dta path, meets the same unreadable .pth and fails too.
    EXPECT_EQ(mainMdl::CountPthRecords(home.path() + u"/Law/Law.dta"_s).status().code(), Status::Code::IoError);
}

namespace {

// A file-size limit cuts a write short part-way, as a disk that fills up does.
class FileSizeLimit {
public:
    // Saves the current file-size limits and ignores SIGXFSZ, so a write past the limit returns an
    // error instead of ending the process. Then it lowers only the soft limit to bytes.
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        m_handler = ::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit = m_old;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Restores the limits first, then the old signal handler, so no later test runs under the cap.
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        ::signal(SIGXFSZ, m_handler);
    }

private:
    // The limits in force before, restored on destruction.
    struct rlimit m_old {};
    sighandler_t m_handler = nullptr;
};

} // namespace

// A write cut short names the system's reason, not "Unknown error".
TEST(RecordFile, AWriteCutShortSaysWhy)
{
    test::TempHome home;
    // The text the platform gives for EFBIG, the error a write past the size limit fails with.
    const QString why = QString::fromLocal8Bit(std::strerror(EFBIG));
    Status appended;
    Status written;
    {
        // 9960 bytes is below what both files try to write.
        const FileSizeLimit limit(9960);
        RecordAppender appender(home.path() + u"/a.dta"_s, 100);
        ASSERT_TRUE(appender.open(RecordAppender::Start::Truncate).isOk());
        // 200 records of 100 bytes make 20000 bytes; the appends' own results are dropped, so
        // finish is where the failure must be reported.
        for (int i = 0; i < 200; ++i)
            (void)appender.append(QByteArray(100, 'x'));
        appended = appender.finish();

        RecordFile file(home.path() + u"/b.dta"_s, 100);
        ASSERT_TRUE(file.open(RecordFile::Access::ReadWrite).isOk());
        ASSERT_TRUE(file.write(1, QByteArray(100, 'y')).isOk());
        // Record 100 starts at 99 × 100, and the limit at 9960 lets only its first 60 bytes
        // through.
        written = file.write(100, QByteArray(100, 'z')); // bytes 9900 to 9999

    }
    for (const Status *status : { &appended, &written }) {
        EXPECT_EQ(status->code(), Status::Code::IoError);
        EXPECT_TRUE(status->message().endsWith(why)) << status->message().toStdString();
    }
}

TEST(RecordFile, GatherGivesWhatFetchGivesForEachNumber)
{
    test::TempHome home;
    const QString path = home.path() + u"/gather.dta"_s;
    RecordAppender out(path, PostingRecord::kLength);
    ASSERT_TRUE(out.open(RecordAppender::Start::Truncate).isOk());
    const qint64 total = 20'000; // several read blocks
    for (qint64 n = 1; n <= total; ++n)
        ASSERT_TRUE(out.appendRecord(PostingRecord{double(n), 0, 0, 0, 0}).isOk());
    ASSERT_TRUE(out.finish().isOk());

    auto every = [](qint64 from, qint64 to, qint64 step) {
        QList<qint64> numbers;
        for (qint64 n = from; n <= to; n += step)
            numbers.append(n);
        return numbers;
    };
    // In the last case only 2 and total - 1 are in the file, so gather visits just those two.
    const struct {
        const char *name;
        QList<qint64> numbers;
    } cases[] = {
        {"none", {}},
        {"one", {7}},
        {"first and last", {1, total}},
        {"neighbours", every(100, 140, 1)},
        {"every tenth of the file", every(1, total, 10)},
        {"far apart", every(3, total, 4999)},
        {"dense then far", {5, 6, 8, 9000, 9001, 19999}},
        {"zero, negative and past the end", {-4, 0, 2, total - 1, total + 1, total + 500}},
    };
    for (const auto &c : cases) {
        // A fresh file for each case, so no state from an earlier case carries over.
        RecordFile file(path, PostingRecord::kLength);
        ASSERT_TRUE(file.open().isOk());
        QList<qint64> expected;
        // gather must visit the numbers the file contains, in the order given, and skip the rest.
        for (qint64 n : c.numbers)
            if (file.contains(n))
                expected.append(n);
        QList<qint64> visited;
        bool sameBytes = true;
        // fetch goes through a second file so the reference reads cannot alter how the gathered
        // file reads.
        RecordFile reference(path, PostingRecord::kLength);
        ASSERT_TRUE(reference.open().isOk());
        ASSERT_TRUE(file.gather(c.numbers, [&](qint64 n, QByteArrayView bytes) {
            visited.append(n);
            sameBytes &= bytes == reference.fetch(n);
        }).isOk()) << c.name;
        EXPECT_EQ(visited, expected) << c.name;
        EXPECT_TRUE(sameBytes) << c.name;
    }
}

// A read that fails is not the end of the file: the fetch is empty, but the
// file says why, the count stays, and a chain walk over it ends as a read
// error rather than as a short chain.
TEST(RecordFile, AFailedReadIsAnErrorNotAnEnd)
{
    test::TempHome home;
    QByteArray bytes;
    for (int n = 1; n <= 3; ++n)
        bytes += PostingRecord{double(n), 1, double(n), double(n + 1), qint16(n == 3 ? -1 : 0)}.encode();
    const QString path = home.writeFile(u"p.dta"_s, bytes);
    // Clears the fault hook on the way out, even when an assertion returns early.
    struct HookReset {
        ~HookReset() { faults::setHook({}); }
    } reset;

    RecordFile file(path, PostingRecord::kLength);
    ASSERT_TRUE(file.open().isOk());
    // Every pread is refused, so the fetch below cannot read record 2.
    faults::setHook([](const char *step) { return std::strcmp(step, "pread") != 0; });
    EXPECT_TRUE(file.fetch(2).isEmpty());
    EXPECT_EQ(file.readStatus().code(), Status::Code::IoError);
    EXPECT_TRUE(file.readStatus().message().contains(path)) << file.readStatus().message().toStdString();
    // The count comes from the size, so a failed read does not shrink it.
    EXPECT_EQ(file.recordCount(), 3);
    // A scan over the failing file reports the error instead of stopping as if at an end.
    EXPECT_EQ(file.scan(1, [](qint64, QByteArrayView) { return true; }).code(), Status::Code::IoError);

    ASSERT_TRUE(file.open().isOk()); // a new open starts with a clean slate
    EXPECT_TRUE(file.readStatus().isOk());
    qint64 walked = 0;
    PostingChain chain(file, 1);
    // Reads pass until one record has been walked, so the read for record 2 is the one refused.
    faults::setHook([&](const char *step) { return std::strcmp(step, "pread") != 0 || walked == 0; });
    // A read-ahead of 1 keeps record 2 out of the read that brought record 1.
    file.setReadAhead(1);
    while (chain.next())
        ++walked;
    EXPECT_EQ(walked, 1);
    EXPECT_EQ(chain.end(), ChainEnd::ReadError);
    // The chain carries the file's read status, so a caller can tell why it ended.
    EXPECT_EQ(chain.readStatus().code(), Status::Code::IoError);
}
