// The sample database built at build time: sound, its paths under the placeholder, its documents beside it.
#include "build_fixtures.h"

#include "database/category_tree_file.h"
#include "database/database_check.h"
#include "database/document_info_record.h"
#include "database/path_record.h"
#include "platform/program_folders.h"
#include "platform/vb.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFileInfo>

using namespace qiv;
using namespace Qt::StringLiterals;

TEST(SampleDatabase, IsSoundAndPointsAtItsDocuments)
{
    const QString db = folders::resourcesFolder() + u"/Sample.dta"_s;
    ASSERT_TRUE(QFileInfo::exists(db)) << db.toStdString();
    const CheckReport report = checkDatabase(db);
    EXPECT_TRUE(report.isSound()) << formatCheckReport(report).join(u'\n').toStdString();
    EXPECT_GE(report.documents, 6);
    EXPECT_GT(report.categories, 0);

    for (const PathRecord &record : test::records<PathRecord>(db, dbfiles::Member::Pth)) {
        const QString path = vb::Trim(record.Path);
        ASSERT_TRUE(path.startsWith(u"[SMPLDIR]/"_s)) << path.toStdString();
        EXPECT_TRUE(QFileInfo::exists(folders::resourcesFolder() + path.mid(9))) << path.toStdString();
    }
    // The main window reads categories and subcategories between marks and
    // keywords plain; nothing deeper is written.
    const auto lines = category_tree::readLines(db);
    ASSERT_TRUE(lines.isOk()) << lines.status().message().toStdString();
    ASSERT_FALSE(lines.value().isEmpty());
    EXPECT_EQ(category_tree::level(lines.value().front()), 1);
    for (const QString &line : lines.value())
        EXPECT_LE(category_tree::level(line), 2) << line.toStdString();
}

TEST(SampleDatabase, EachDocumentHasADateOfItsOwn)
{
    // One a month through 2025, so the date column, sort and filter have something to show.
    const QString db = folders::resourcesFolder() + u"/Sample.dta"_s;
    const auto records = test::records<DocumentInfoRecord>(db, dbfiles::Member::Dnf);
    ASSERT_GE(records.size(), 6);
    for (qsizetype i = 0; i < records.size(); ++i) {
        const QDateTime expected(QDate(2025, int(i % 12) + 1, 15), QTime(0, 0));
        EXPECT_EQ(records[i].DocumentDate, vb::ToOleDate(expected)) << "document " << i + 1;
    }
}
