// The stamp's history, the identity a listing keeps (which later states are still the listed database), and the members' prints.
#include "database/database_identity.h"
#include "database/database_stamp.h"
#include "database/member_files.h"
#include "database/member_print.h"
#include "database/opened_database.h"

#include "support/temp_home.h"
#include "support/test_database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

using namespace qiv;
using namespace qiv::dbfiles;
using namespace Qt::StringLiterals;

namespace {

StampFile advanced(StampFile stamp, int writes, quint64 firstId)
{
    for (int i = 0; i < writes; ++i)
        stamp = stamp.advancedTo(firstId + quint64(i));
    return stamp;
}

qint64 inodeOf(const QString &path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? qint64(st.st_ino) : -1;
}

} // namespace

// A stamp remembers the write ids of its latest states: a state it passed
// through is found again, one of another history with as many writes is
// not, and neither is one it has forgotten or one it has not reached.
TEST(DatabaseStamp, AStampHasHadOnlyTheStatesOfItsOwnHistory)
{
    const StampFile installed = freshStamp();
    const StampFile later = advanced(installed, 3, 100);
    const StampFile otherCopy = advanced(installed, 3, 200);
    const StampFile longAfter = advanced(later, kStampHistory, 300);
    const StampFile undone = later.rewoundTo(advanced(installed, 2, 100).now, 0);
    const StampFile firstForm { { installed.now.install, 7, 0 }, {} };
    const struct {
        const char *name;
        const StampFile &stamp;
        DatabaseStamp state;
        bool had;
    } cases[] = {
        { "itself", later, later.now, true },
        { "the install", later, installed.now, true },
        { "a state on the way", later, advanced(installed, 1, 100).now, true },
        { "another copy's state of as many writes", later, otherCopy.now, false },
        { "another copy's state on the way", otherCopy, advanced(installed, 1, 100).now, false },
        { "a state it has not reached", installed, later.now, false },
        { "a state it has forgotten", longAfter, installed.now, false },
        { "another install", later, freshStamp().now, false },
        { "a state an undo took back", undone, later.now, false },
        { "the state an undo went back to", undone, advanced(installed, 2, 100).now, true },
        { "a first-form state, the same", firstForm, firstForm.now, true },
        { "a first-form state, later", firstForm.advancedTo(5), firstForm.now, false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.stamp.hasHad(c.state), c.had);
    }
    // An undo of one write gives the stamp back byte for byte, its whole
    // history too: the write replaced the id of the state 64 writes back.
    const StampFile full = advanced(installed, kStampHistory + 5, 1000);
    const quint64 replaced = full.idAt(full.now.writes + 1);
    EXPECT_NE(replaced, 0u);
    EXPECT_EQ(full.advancedTo(7).rewoundTo(full.now, replaced), full);
    // So does one at the largest count, whose next write counts 0 (a stamp
    // made by hand, or copied from one).
    StampFile last = full;
    last.now.writes = ~quint64(0);
    last.ids[std::size_t(last.now.writes % kStampHistory)] = last.now.id;
    const StampFile wrapped = last.advancedTo(8);
    EXPECT_EQ(wrapped.now.writes, 0u);
    EXPECT_TRUE(wrapped.hasHad(last.now));
    EXPECT_EQ(encodeStamp(wrapped.rewoundTo(last.now, last.idAt(0))), encodeStamp(last));
}

// What is written is read back whole, in both forms, and a stamp that is not
// whole is damage a reader takes for none.
TEST(DatabaseStamp, AStampIsReadBackWholeOrTakenForNone)
{
    test::TempHome home;
    const QString dta = home.path() + u"/db/N.dta"_s;
    ASSERT_TRUE(QDir().mkpath(home.path() + u"/db"_s));
    const StampFile stamp = advanced(freshStamp(), 70, 1);
    ASSERT_TRUE(writeStampFile(stampPath(dta), stamp).isOk());
    EXPECT_EQ(readStamp(dta).value(), stamp);
    const StampFile firstForm { { 99, 4, 0 }, {} };
    ASSERT_TRUE(writeStampFile(stampPath(dta), firstForm).isOk());
    EXPECT_EQ(QFileInfo(stampPath(dta)).size(), 28) << "the first form stays in its form";
    EXPECT_EQ(readStamp(dta).value(), firstForm);

    QFile file(stampPath(dta));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("QIVST");
    file.close();
    EXPECT_EQ(readStamp(dta).status().code(), Status::Code::Corruption);
    EXPECT_FALSE(readStampOrNone(dta).value().exists());
}

// A database made before stamps is given one the first time it is opened
// where its folder can be written, so that what is listed from it is known
// by its history from then on. The first stamp changes no member: a listing
// taken before it still matches, and no longer once the database is written.
TEST(DatabaseStamp, ADatabaseMadeBeforeStampsIsStampedWhenFirstOpened)
{
    test::TempHome home;
    test::TestDatabase contents;
    contents.stamped = false;
    contents.documents = { { .path = u"/a"_s, .keywords = { { u"river"_s } } } };
    const QString dta = test::writeDatabase(home.path(), u"Old"_s, contents);
    const DatabaseIdentity unstamped = DatabaseIdentity::of(dta).value();
    ASSERT_FALSE(QFileInfo::exists(stampPath(dta)));
    {
        const OpenedDatabase opened(dta);
        ASSERT_TRUE(opened) << opened.status().message().toStdString();
    }
    ASSERT_TRUE(readStamp(dta).value().exists());
    EXPECT_TRUE(unstamped.matches(DatabaseIdentity::of(dta).value()));
    EXPECT_TRUE(unstamped.unchangedIn(DatabaseIdentity::of(dta).value()));
    ASSERT_TRUE(countWrite(dta).isOk());
    EXPECT_FALSE(unstamped.matches(DatabaseIdentity::of(dta).value()));
    EXPECT_FALSE(unstamped.unchangedIn(DatabaseIdentity::of(dta).value()));

    // A folder without a database gets no stamp from a reader.
    const QString none = home.path() + u"/Old/None.dta"_s;
    { const OpenedDatabase opened(none); }
    EXPECT_FALSE(QFileInfo::exists(stampPath(none)));
}

// Without a stamp (a folder this user cannot write, or a damaged stamp) a
// database is known by its members' sizes and times: a cache drop or a
// remount that gives its files new numbers keeps it, a rebuild written into
// the very same files does not.
TEST(DatabaseStamp, WithoutAStampADatabaseIsKnownByWhatItsFilesHold)
{
    test::TempHome home;
    test::TestDatabase contents;
    contents.stamped = false;
    contents.documents = { { .path = u"/a"_s, .keywords = { { u"river"_s }, { u"lake"_s } } } };
    const QString dta = test::writeDatabase(home.path(), u"Old"_s, contents);
    const DatabaseIdentity listed = DatabaseIdentity::of(dta).value();

    // New numbers, the same bytes and times: each file copied, its time
    // kept, and the copy renamed over it.
    const QDir dir = QFileInfo(dta).dir();
    for (const QString &name : dir.entryList(QDir::Files)) {
        const QString path = dir.filePath(name);
        const QString copy = dir.filePath(u".renumbering"_s);
        const qint64 was = inodeOf(path);
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
        ASSERT_TRUE(QFile::copy(path, copy));
        const struct timespec times[2] = { st.st_atim, st.st_mtim };
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(copy).constData(), times, 0), 0);
        ASSERT_EQ(::rename(QFile::encodeName(copy).constData(), QFile::encodeName(path).constData()), 0);
        ASSERT_NE(inodeOf(path), was);
    }
    EXPECT_TRUE(listed.matches(DatabaseIdentity::of(dta).value()));

    contents.documents.append({ .path = u"/b"_s, .keywords = { { u"sea"_s } } });
    const QString rebuilt = test::writeDatabase(home.path() + u"/other"_s, u"Old"_s, contents);
    for (Member member : { Member::Dta, Member::Wrd, Member::Pth }) {
        const qint64 inode = inodeOf(memberPathAsIs(dta, member));
        test::setMemberBytes(dta, member, test::memberBytes(rebuilt, member));
        ASSERT_EQ(inodeOf(memberPathAsIs(dta, member)), inode);
    }
    EXPECT_FALSE(listed.matches(DatabaseIdentity::of(dta).value()));
}

// An add works out the print its members will have before it writes them:
// it must be the print they then have, wherever the bytes land (inside the
// first or last 4 KiB, over both, past the end with a gap of zeros).
TEST(MemberPrint, APrintWithPendingBytesIsThePrintOnceTheyAreWritten)
{
    struct Case {
        const char *name;
        qint64 length;
        QList<BytesAt> pending;
    };
    const QByteArray record(52, 'r');
    const Case cases[] = {
        { "overwrite inside a small file", 300, { { 100, record } } },
        { "append to a small file", 300, { { 300, record } } },
        { "grow past 4 KiB", 4000, { { 4000, QByteArray(300, 'g') } } },
        { "grow past 8 KiB", 8100, { { 8100, record }, { 12, record } } },
        { "overwrite in the middle of a large file", 20000, { { 10000, record } } },
        { "append to a large file", 20000, { { 20000, QByteArray(5000, 'a') } } },
        { "a gap past the end", 5000, { { 9000, record } } },
        { "an empty file grown", 0, { { 0, record } } },
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(u"member"_s);
        QByteArray bytes(qsizetype(c.length), Qt::Uninitialized);
        for (qsizetype i = 0; i < bytes.size(); ++i)
            bytes[i] = char(i * 7 + 3);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        const Result<MemberPrint> foreseen = printEnds(path, c.pending);
        ASSERT_TRUE(foreseen);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        for (const BytesAt &write : c.pending) {
            ASSERT_TRUE(file.seek(write.offset));
            file.write(write.bytes);
        }
        file.close();
        const Result<MemberPrint> written = printEnds(path);
        ASSERT_TRUE(written);
        EXPECT_EQ(foreseen.value(), written.value());
    }
}
