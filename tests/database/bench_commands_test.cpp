// The output of qiv-bench lookup and check, which later checks read, stays as it is.
#include "database/database_files.h"
#include "database/posting_record.h"
#include "support/temp_home.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

#include <QProcess>

using namespace qiv;
using namespace Qt::StringLiterals;

namespace {

struct BenchRun {
    int exitCode = -1;
    QByteArray output;
};

BenchRun bench(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral(QIV_BENCH_PROGRAM), arguments);
    if (!process.waitForFinished(60000))
        return {};
    return {process.exitCode(), process.readAllStandardOutput()};
}

} // namespace

TEST(BenchCommands, LookupPrintsTheHitListOnOneLine)
{
    test::TempHome home;
    test::TestDatabase spec;
    spec.documents = {{.path = u"/d/a.txt"_s, .keywords = {{u"market"_s, 2}}},
                      {.path = u"/d/מסמך.txt"_s, .keywords = {{u"market"_s, 7}}}};
    const QString db = test::writeDatabase(home.path(), u"Law"_s, spec);
    const BenchRun found = bench({u"lookup"_s, db, u"markets"_s});
    EXPECT_EQ(found.exitCode, 0);
    EXPECT_EQ(found.output, u"/d/מסמך.txt;2|/d/a.txt;1|\n"_s.toUtf8());
    const BenchRun none = bench({u"lookup"_s, db, u"nothing"_s});
    EXPECT_EQ(none.exitCode, 0);
    EXPECT_EQ(none.output, "\n");
}

TEST(BenchCommands, CheckPrintsFindingsAndASummary)
{
    test::TempHome home;
    test::TestDatabase spec;
    spec.documents = {{.path = u"/a"_s, .keywords = {{u"tax"_s, 2}}}, {.path = u"/b"_s, .keywords = {{u"tax"_s, 1}}}};
    spec.treeLines = {u"Tax"_s};
    const QString db = test::writeDatabase(home.path(), u"Law"_s, spec);
    const BenchRun sound = bench({u"check"_s, db});
    EXPECT_EQ(sound.exitCode, 0);
    EXPECT_EQ(sound.output, "documents 2, words 1, postings 2: 0 errors, 0 notes\n");

    RecordFile dta = dbfiles::recordFile(db, dbfiles::Member::Dta);
    ASSERT_TRUE(dta.open(RecordFile::Access::ReadWrite).isOk());
    ASSERT_TRUE(dta.writeRecord(2, PostingRecord{1, 1, 2, 1, 0}).isOk());
    const BenchRun broken = bench({u"check"_s, db});
    EXPECT_EQ(broken.exitCode, 1);
    EXPECT_EQ(broken.output, "error wrd 1: the chain ends without the last flag after 2 postings at record 2: cycle\n"
                             "documents 2, words 1, postings 2: 1 error, 0 notes\n");
}
