// The output of qiv-bench lookup, check, search and deep, which later checks read, stays as it is.
#include "database/database_files.h"
#include "database/posting_record.h"
#include "support/local_http_server.h"
#include "support/temp_home.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

#include <QProcess>

#include <cstdio>

#include <sys/stat.h>

using namespace qiv;
using namespace Qt::StringLiterals;

namespace {

struct BenchRun {
    int exitCode = -1;
    QByteArray output;
    QByteArray errors;
};

// fault, when given, is the program's QIV_BENCH_FAULT (bench/fault_seam.h).
BenchRun bench(const QStringList &arguments, const QString &fault = {})
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!fault.isEmpty())
        environment.insert(u"QIV_BENCH_FAULT"_s, fault);
    // The program fetches web pages as the program does; a proxy of the
    // environment must never see the tests' requests to 127.0.0.1.
    for (const QString &proxy :
        { u"http_proxy"_s, u"https_proxy"_s, u"all_proxy"_s, u"HTTP_PROXY"_s, u"HTTPS_PROXY"_s, u"ALL_PROXY"_s })
        environment.remove(proxy);
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(QIV_BENCH_PROGRAM), arguments);
    if (!process.waitForFinished(60000))
        return {};
    return { process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError() };
}

// qiv-bench run with its standard output on a full disk: how it ended and
// what it said (a run that did not end in a minute ended as a crash).
struct FullDiskRun {
    QProcess::ExitStatus status = QProcess::CrashExit;
    int exitCode = -1;
    QByteArray errors;
};

FullDiskRun onAFullDisk(const QStringList &arguments)
{
    QProcess process;
    process.setStandardOutputFile(u"/dev/full"_s);
    process.start(QStringLiteral(QIV_BENCH_PROGRAM), arguments);
    FullDiskRun run;
    if (!process.waitForFinished(60000))
        return run;
    return { process.exitStatus(), process.exitCode(), process.readAllStandardError() };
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
    test::stampAsItIs(db); // damage the stamp's print cannot see
    const BenchRun broken = bench({u"check"_s, db});
    EXPECT_EQ(broken.exitCode, 1);
    EXPECT_EQ(broken.output, "error wrd 1: the chain ends without the last flag after 2 postings at record 2: cycle\n"
                             "documents 2, words 1, postings 2: 1 error, 0 notes\n");
}

TEST(BenchCommands, SearchTakesTheBranchOfTheSearchCommand)
{
    test::TempHome home;
    test::TestDatabase spec;
    spec.documents = {{.path = u"/d/1.txt"_s, .keywords = {{u"walk"_s, 2}, {u"rain"_s, 1}}},
        {.path = u"/d/2.txt"_s, .keywords = {{u"walking"_s, 1}, {u"rain"_s, 3}}},
        {.path = u"/d/3.txt"_s, .keywords = {{u"walks"_s, 1}}}};
    const QString db = test::writeDatabase(home.path(), u"Walks"_s, spec);
    const struct {
        QStringList arguments;
        QByteArray output;
    } cases[] = {
        {{u"search"_s, db, u"walk"_s}, "/d/1.txt;1|\n"},
        {{u"search"_s, u"--family"_s, db, u"walk"_s}, "/d/1.txt;1|/d/2.txt;2|/d/3.txt;3|\n"},
        {{u"search"_s, u"--family"_s, db, u"swim"_s}, "\n"},
        {{u"search"_s, db, u"walking rain"_s}, "/d/2.txt;2|\n"},
        {{u"search"_s, db, u"rain not walking"_s}, "/d/1.txt;1|\n"},
        {{u"search"_s, db, u"rain or walks"_s}, "/d/2.txt;2|/d/1.txt;1|/d/3.txt;3|\n"},
    };
    for (const auto &c : cases) {
        const BenchRun run = bench(c.arguments);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.output, c.output) << c.arguments.join(u' ').toStdString();
    }
    EXPECT_EQ(bench({u"search"_s, db}).exitCode, 2);
}

TEST(BenchCommands, DeepPrintsTheHitListOfTheScan)
{
    test::TempHome home;
    test::TestDatabase spec;
    spec.documents = {{.path = home.writeFile(u"d/1.txt"_s, "Heavy rain today.\n")},
        {.path = home.writeFile(u"d/2.txt"_s, "no RAIN here\nthe fall")}, {.path = home.path() + u"/d/missing.txt"_s}};
    const QString db = test::writeDatabase(home.path(), u"Texts"_s, spec);
    const BenchRun one = bench({u"deep"_s, db, u"rain"_s});
    // The document it could not read is named, and said by the exit code.
    EXPECT_EQ(one.exitCode, 3);
    EXPECT_TRUE(one.errors.contains(("unread: " + home.path() + "/d/missing.txt: it cannot be found\n").toUtf8()))
        << one.errors.toStdString();
    EXPECT_EQ(one.output, (home.path() + u"/d/1.txt;1|"_s + home.path() + u"/d/2.txt;2|\n"_s).toUtf8());
    EXPECT_EQ(bench({u"deep"_s, db, u"rain"_s, u"fall"_s}).output, (home.path() + u"/d/2.txt;2|\n"_s).toUtf8());
    EXPECT_EQ(bench({u"deep"_s, db, u"snow"_s}).output, "\n");
}

// qiv-bench has no converter for word-processor documents: a ".doc" it
// cannot convert is named as unread, and said by the exit code, never
// counted as a document without the words.
TEST(BenchCommands, DeepNamesAWordDocumentItCannotConvert)
{
    test::TempHome home;
    test::TestDatabase spec;
    const QString memo = home.writeFile(u"W/memo.doc"_s, "\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1 zzdoconly");
    spec.documents = {{.path = memo}, {.path = home.writeFile(u"W/notes.txt"_s, "nothing to find\n")}};
    const QString db = test::writeDatabase(home.path(), u"Memos"_s, spec);
    const BenchRun run = bench({u"deep"_s, db, u"zzdoconly"_s});
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_EQ(run.output, "\n");
    EXPECT_TRUE(run.errors.contains(("unread: " + memo + ": its text could not be converted: ").toUtf8()))
        << run.errors.toStdString();
}

// A document keyword-check cannot read is no wrong answer of the index: it is
// named with why, and the exit code says the check is not whole.
TEST(BenchCommands, KeywordCheckNamesADocumentItCannotRead)
{
    test::TempHome home;
    test::TestDatabase spec;
    const QString prices = home.writeFile(u"d/prices.txt"_s, "the market prices rose\n");
    const QString fees = home.writeFile(u"d/fees.txt"_s, "the court fees rose\n");
    spec.documents = {{.path = prices, .keywords = {{u"market"_s, 1}, {u"prices"_s, 1}}},
        {.path = fees, .keywords = {{u"court"_s, 1}, {u"fees"_s, 1}}}};
    const QString db = test::writeDatabase(home.path(), u"Texts"_s, spec);
    const BenchRun sound = bench({u"keyword-check"_s, db});
    EXPECT_EQ(sound.exitCode, 0) << sound.output.toStdString() << sound.errors.toStdString();
    EXPECT_TRUE(sound.output.contains("\nwrong 0 in 0 keywords\n")) << sound.output.toStdString();

    for (int k = 1; k <= 2; ++k) {
        const QString unread = k == 1 ? prices : fees;
        const BenchRun faulted = bench({u"keyword-check"_s, db}, u"fail:read:%1"_s.arg(k));
        EXPECT_EQ(faulted.exitCode, 3) << k;
        EXPECT_TRUE(faulted.errors.contains(("unread: " + unread + ": it cannot be read: Input/output error\n").toUtf8()))
            << faulted.errors.toStdString();
        EXPECT_EQ(faulted.errors.count("unread: "), 1) << faulted.errors.toStdString();
        EXPECT_TRUE(faulted.output.contains("\nwrong 0 in 0 keywords\n")) << faulted.output.toStdString();
    }
}

// A web page that will not come is named as unread, as a file that cannot be
// read is: never a page without the words, nor a wrong answer of the index.
TEST(BenchCommands, DeepAndKeywordCheckNameAWebPageThatCannotBeFetched)
{
    test::LocalHttpServer server;
    ASSERT_TRUE(server.isListening());
    server.answer("/fees",
        test::LocalHttpServer::response(200, "text/html; charset=utf-8",
            "<html><body>\n<p>The court fees rose. The town paid them. Nobody was glad. </p>\n"
            "</body></html>"));
    const QString fees = server.url("/fees");
    const QString gone = server.url("/gone"); // answers 404
    test::TempHome home;
    test::TestDatabase spec;
    spec.documents = { { .path = fees, .keywords = { { u"court"_s, 1 }, { u"fees"_s, 1 } } },
        { .path = gone, .keywords = { { u"court"_s, 1 }, { u"fees"_s, 1 } } } };
    const QString db = test::writeDatabase(home.path(), u"Pages"_s, spec);

    const BenchRun deep = bench({ u"deep"_s, db, u"court"_s });
    EXPECT_EQ(deep.exitCode, 3) << deep.errors.toStdString();
    EXPECT_EQ(deep.output, (fees + u";1|\n"_s).toUtf8());
    EXPECT_TRUE(deep.errors.contains(("unread: " + gone + ": its page could not be fetched: ").toUtf8()))
        << deep.errors.toStdString();
    EXPECT_TRUE(deep.errors.contains("answered 404")) << deep.errors.toStdString();

    const BenchRun check = bench({ u"keyword-check"_s, db });
    EXPECT_EQ(check.exitCode, 3) << check.output.toStdString() << check.errors.toStdString();
    EXPECT_TRUE(check.output.contains("\nwrong 0 in 0 keywords\n")) << check.output.toStdString();
    EXPECT_TRUE(check.errors.contains(("unread: " + gone + ": its page could not be fetched: ").toUtf8()))
        << check.errors.toStdString();
    EXPECT_EQ(check.errors.count("unread: "), 1) << check.errors.toStdString();
}

// A command's answer is its output: when the output cannot be written whole
// (a full disk, a closed pipe), the command fails with the reason on the
// error stream, never exit 0 with an answer no one can read.
TEST(BenchCommands, ACommandWhoseOutputCannotBeWrittenFails)
{
    test::TempHome home;
    test::TestDatabase spec;
    const QString text = home.writeFile(u"d/a.txt"_s, "market prices market rose\n");
    spec.documents = {{.path = text, .keywords = {{u"market"_s, 2}}}};
    const QString db = test::writeDatabase(home.path(), u"Law"_s, spec);
    const QString added = home.writeFile(u"new/b.txt"_s, "harbour lantern harbour beacon\n");
    const QList<QStringList> commands = {
        {u"lookup"_s, db, u"market"_s},
        {u"check"_s, db},
        {u"search"_s, db, u"market"_s},
        {u"deep"_s, db, u"market"_s},
        {u"keyword-check"_s, db},
        {u"add"_s, db, added},
        {u"build"_s, home.path() + u"/d"_s, home.path() + u"/built/N.dta"_s},
        {u"pathdb"_s, home.path() + u"/paths/P.dta"_s, home.path() + u"/d"_s},
        {u"doctext"_s, text},
        {u"docinfo"_s, db, u"1"_s},
    };
    for (const QStringList &arguments : commands) {
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        const FullDiskRun run = onAFullDisk(arguments);
        EXPECT_EQ(run.status, QProcess::NormalExit);
        EXPECT_NE(run.exitCode, 0) << run.errors.toStdString();
        EXPECT_TRUE(run.errors.contains("No space left on device")) << run.errors.toStdString();
    }
}

// stdio empties its buffer when a write fails and keeps no reason: when the
// write that meets the full disk is the one of a command's last line (a
// line longer than any buffer, or the line that crosses the end of the
// buffer stdio gives /dev/full, its block size), nothing is left for the
// last flush to fail with. The command names the reason all the same.
TEST(BenchCommands, AnOutputWhoseLastLineFailsNamesTheReason)
{
    test::TempHome home;
    test::TestDatabase spec;
    for (int n = 1; n <= 1000; ++n)
        spec.documents.append(
            {.path = u"/d/%1/%2.txt"_s.arg(QString(200, u'p')).arg(n), .keywords = {{u"market"_s, 2}}});
    const QString db = test::writeDatabase(home.path(), u"Law"_s, spec);
    // The count of documents whose last line crosses the end of the buffer.
    const BenchRun all = bench({u"docinfo"_s, db, u"1000"_s});
    ASSERT_EQ(all.exitCode, 0) << all.errors.toStdString();
    struct stat full {};
    ASSERT_EQ(::stat("/dev/full", &full), 0);
    const qsizetype buffer = full.st_blksize > 0 ? qsizetype(full.st_blksize) : qsizetype(BUFSIZ);
    ASSERT_GT(all.output.size(), buffer);
    const int crossing = int(all.output.left(buffer).count('\n')) + 1;
    const QList<QStringList> commands = {
        {u"lookup"_s, db, u"market"_s},
        {u"docinfo"_s, db, QString::number(crossing)},
    };
    for (const QStringList &arguments : commands) {
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        const FullDiskRun run = onAFullDisk(arguments);
        EXPECT_EQ(run.status, QProcess::NormalExit);
        EXPECT_EQ(run.exitCode, 1) << run.errors.toStdString();
        EXPECT_TRUE(run.errors.contains("No space left on device")) << run.errors.toStdString();
    }
}

// A database whose folder cannot be listed is not read by keyword-check,
// which says why, never only that it could not.
TEST(BenchCommands, KeywordCheckSaysWhyADatabaseCannotBeOpened)
{
    test::TempHome home;
    test::TestDatabase spec;
    spec.documents = { { .path = u"/d/a.txt"_s, .keywords = { { u"market"_s, 2 } } } };
    const QString db = test::writeDatabase(home.path(), u"Law"_s, spec);
    const BenchRun check = bench({ u"keyword-check"_s, db }, u"failfrom:list:1"_s);
    EXPECT_EQ(check.exitCode, 2);
    EXPECT_TRUE(check.errors.contains(("cannot open " + db + u": "_s).toUtf8())) << check.errors.toStdString();
    EXPECT_TRUE(check.errors.contains("Input/output error")) << check.errors.toStdString();
}
