// The database report: sizes in thousands of bytes rounded per file, whole records counted, nothing written but a
// missing count file.
#include "shell/database_report.h"

#include "support/failing_step.h"
#include "support/temp_home.h"
#include "support/test_database.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace qiv;
using namespace Qt::StringLiterals;
using dbfiles::Member;

namespace {

// Checks dbreport, which measures a database's files and formats the report text. hundredthsOfKb
// turns bytes into hundredths of a thousand bytes. measure adds that per member and counts records
// from the path and keyword files, and reportText joins the results into CRLF-separated lines.
// Failing stat calls are injected with FailingStep to show that a figure which cannot be measured
// becomes -1 with a reason, never a wrong number. measure is also checked to create no member and
// to cope with a dta that does not exist.
TEST(DatabaseReport, KilobytesAreThousandsRoundedHalfToEven)
{
    // Bytes are divided by ten with ties to even: 1005 is 100.5 and rounds to 100, 1015 is 101.5
    // and rounds to 102, and 999 is 99.9 and rounds up to 100.
    const std::pair<qint64, qint64> cases[] = {
        { 0, 0 },
        { 999, 100 },
        { 1500, 150 },
        { 1004, 100 },
        { 1005, 100 },
        { 1015, 102 },
        { 1006, 101 },
        { 123456789, 12345679 },
    };
    for (const auto &[bytes, hundredths] : cases)
        EXPECT_EQ(dbreport::hundredthsOfKb(bytes), hundredths) << bytes;
}

TEST(DatabaseReport, CountsWholeRecordsAndAddsEachFilesRoundedSize)
{
    test::TempHome home;
    const QString dta = home.writeFile(u"Db/News/News.dta"_s, QByteArray(1500, 'p'));
    // 120 keyword records of 36 bytes each, matching the keyword count of 120 expected below.
    home.writeFile(u"Db/News/News.wrd"_s, QByteArray(120 * 36, 'w'));
    // Three path records and part of a fourth.
    home.writeFile(u"Db/News/News.PTH"_s, QByteArray(3 * 264 + 100, 'a'));
    home.writeFile(u"Db/News/News.CTG"_s, QByteArray(999, 'c'));
    // A backup dta beside the database, which the report must leave out of its size.
    home.writeFile(u"Db/News/NewsBAK.dta"_s, QByteArray(5000, 'b'));
    // The stamp this writes shows up as Bare.stamp in the next test's folder listing.
    test::stampAsItIs(dta);

    const dbreport::DatabaseReport report = dbreport::measure(dta);
    EXPECT_EQ(report.documents, 3);
    EXPECT_EQ(report.keywords, 120);
    // 1.5 + 4.32 + 0.89 + 1; the backup set is not part of the database.
    EXPECT_EQ(report.sizeHundredths, 150 + 432 + 89 + 100);
    // The sum of 771 hundredths is shown as 7.71 KB, and the name line gives the file name without
    // its folder.
    EXPECT_EQ(dbreport::reportText(report),
        u"Database Full Path: "_s + dta
            + u"\r\nDatabase Name: News.dta\r\nDatabase Size: 7.71 KB\r\nThere Are 3 Documents In The Database.\r\n"
              u"There Are 120 Keywords In The Database."_s);
}

TEST(DatabaseReport, MissingCountFilesCountNothingAndNothingChanges)
{
    test::TempHome home;
    const QString dta = home.writeFile(u"Db/Bare/Bare.dta"_s, QByteArray(2000, 'p'));
    test::stampAsItIs(dta);
    const dbreport::DatabaseReport report = dbreport::measure(dta);
    EXPECT_EQ(report.documents, 0);
    EXPECT_EQ(report.keywords, 0);
    // 2000 bytes make 200 hundredths, which the text shows as 2 KB without decimals.
    EXPECT_EQ(report.sizeHundredths, 200);
    // Section 2 of the CRLF-separated text, counting from 0, is the size line.
    EXPECT_EQ(dbreport::reportText(report).section(u"\r\n"_s, 2, 2), u"Database Size: 2 KB"_s);
    // No member is made.
    EXPECT_EQ(QDir(home.path() + u"/Db/Bare"_s).entryList(QDir::Files), (QStringList { u"Bare.dta"_s, u"Bare.stamp"_s }));
    // The dta's content is unchanged as well.
    EXPECT_EQ(test::memberBytes(dta, Member::Dta), QByteArray(2000, 'p'));
}

// A status call that fails while the database is measured leaves the figure
// it was for unknown, said with why: never 0, nor the size of the files that
// could be looked at.
TEST(DatabaseReport, AFigureThatCannotBeToldIsUnknownWithWhy)
{
    test::TempHome home;
    const QString dta = home.writeFile(u"Db/News/News.dta"_s, QByteArray(1500, 'p'));
    home.writeFile(u"Db/News/News.wrd"_s, QByteArray(120 * 36, 'w'));
    home.writeFile(u"Db/News/News.PTH"_s, QByteArray(3 * 264, 'a'));
    test::stampAsItIs(dta);
    // A measurement with no faults, to compare each faulted run against.
    const dbreport::DatabaseReport sound = dbreport::measure(dta);
    ASSERT_TRUE(sound.unknown.isEmpty()) << sound.unknown.join(u'\n').toStdString();
    int calls = 0;
    {
        // Pass 0 is used here only to count the stat calls one measurement makes, so that each of
        // them can be failed in turn below.
        const test::FailingStep counting("stat", 0);
        (void)dbreport::measure(dta);
        calls = counting.seen();
    }
    ASSERT_GT(calls, 0);
    const char *figureNames[] = { "size", "documents", "keywords" };
    bool toldUnknown[3] = {};
    // Each pass fails the nth stat call. Any figure that then differs from the sound one must be
    // exactly -1, and the number of such figures must equal the number of reasons in unknown.
    for (int n = 1; n <= calls; ++n) {
        SCOPED_TRACE(n);
        dbreport::DatabaseReport report;
        {
            const test::FailingStep failing("stat", n);
            report = dbreport::measure(dta);
        }
        const qint64 figures[] = { report.sizeHundredths, report.documents, report.keywords };
        const qint64 soundFigures[] = { sound.sizeHundredths, sound.documents, sound.keywords };
        int unknown = 0;
        for (int i = 0; i < 3; ++i) {
            if (figures[i] == soundFigures[i])
                continue;
            EXPECT_EQ(figures[i], -1) << figureNames[i];
            toldUnknown[i] = true;
            ++unknown;
        }
        ASSERT_EQ(report.unknown.size(), unknown);
        const QString text = dbreport::reportText(report);
        // Every reason carries the error text and appears as a whole line of the report, either
        // last or followed by CRLF.
        for (const QString &why : report.unknown) {
            EXPECT_TRUE(why.contains(u"cannot be told: "_s)) << why.toStdString();
            EXPECT_TRUE(why.contains(u"Input/output error"_s)) << why.toStdString();
            EXPECT_TRUE(text.endsWith(why) || text.contains(why + u"\r\n"_s)) << text.toStdString();
        }
        const QString soundText = dbreport::reportText(sound);
        // An unknown size or document count replaces its line with an Unknown wording; a known one
        // matches the sound report's line.
        EXPECT_EQ(text.section(u"\r\n"_s, 2, 2),
            report.sizeHundredths < 0 ? u"Database Size: Unknown"_s : soundText.section(u"\r\n"_s, 2, 2));
        EXPECT_EQ(text.section(u"\r\n"_s, 3, 3),
            report.documents < 0 ? u"The Number Of Documents In The Database Is Unknown."_s
                                 : soundText.section(u"\r\n"_s, 3, 3));
    }
    // Across all passes, each of the three figures must have been unknown at least once.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(toldUnknown[i]) << figureNames[i] << " was never unknown";
}

TEST(DatabaseReport, AGoneDtaFileCountsNothing)
{
    test::TempHome home;
    // The dta is never created; a missing file gives zeros and still takes its name from the path.
    const dbreport::DatabaseReport report = dbreport::measure(home.path() + u"/gone/Gone.dta"_s);
    EXPECT_EQ(report.sizeHundredths, 0);
    EXPECT_EQ(report.documents, 0);
    EXPECT_EQ(report.name, u"Gone.dta"_s);
}

} // namespace
