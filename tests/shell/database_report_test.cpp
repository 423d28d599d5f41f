// The database report: sizes in thousands of bytes rounded per file, whole records counted, nothing written but a
// missing count file.
#include "shell/database_report.h"

#include "support/temp_home.h"
#include "support/test_database.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace qiv;
using namespace Qt::StringLiterals;
using dbfiles::Member;

namespace {

TEST(DatabaseReport, KilobytesAreThousandsRoundedHalfToEven)
{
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
    home.writeFile(u"Db/News/News.wrd"_s, QByteArray(120 * 36, 'w'));
    // Three path records and part of a fourth.
    home.writeFile(u"Db/News/News.PTH"_s, QByteArray(3 * 264 + 100, 'a'));
    home.writeFile(u"Db/News/News.CTG"_s, QByteArray(999, 'c'));
    home.writeFile(u"Db/News/NewsBAK.dta"_s, QByteArray(5000, 'b'));

    const dbreport::DatabaseReport report = dbreport::measure(dta);
    EXPECT_EQ(report.documents, 3);
    EXPECT_EQ(report.keywords, 120);
    // 1.5 + 4.32 + 0.89 + 1; the backup set is not part of the database.
    EXPECT_EQ(report.sizeHundredths, 150 + 432 + 89 + 100);
    EXPECT_EQ(dbreport::reportText(report),
        u"Database Full Path: "_s + dta
            + u"\r\nDatabase Name: News.dta\r\nDatabase Size: 7.71 KB\r\nThere Are 3 Documents In The Database.\r\n"
              u"There Are 120 Keywords In The Database."_s);
}

TEST(DatabaseReport, MissingCountFilesCountNothingAndNothingChanges)
{
    test::TempHome home;
    const QString dta = home.writeFile(u"Db/Bare/Bare.dta"_s, QByteArray(2000, 'p'));
    const dbreport::DatabaseReport report = dbreport::measure(dta);
    EXPECT_EQ(report.documents, 0);
    EXPECT_EQ(report.keywords, 0);
    EXPECT_EQ(report.sizeHundredths, 200);
    EXPECT_EQ(dbreport::reportText(report).section(u"\r\n"_s, 2, 2), u"Database Size: 2 KB"_s);
    EXPECT_EQ(QDir(home.path() + u"/Db/Bare"_s).entryList(QDir::Files), (QStringList { u"Bare.dta"_s }));
    EXPECT_EQ(test::memberBytes(dta, Member::Dta), QByteArray(2000, 'p'));
}

TEST(DatabaseReport, AGoneDtaFileCountsNothing)
{
    test::TempHome home;
    const dbreport::DatabaseReport report = dbreport::measure(home.path() + u"/gone/Gone.dta"_s);
    EXPECT_EQ(report.sizeHundredths, 0);
    EXPECT_EQ(report.documents, 0);
    EXPECT_EQ(report.name, u"Gone.dta"_s);
}

} // namespace
