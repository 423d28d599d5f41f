// The categoriser over fixed keyword lists: new categories, the tree file, and the documents' categories.
#include "build_fixtures.h"

#include "building/categoriser.h"
#include "database/app_state.h"
#include "database/category_record.h"
#include "database/category_tree_file.h"
#include "database/database_info.h"
#include "database/database_lock.h"
#include "platform/fault_point.h"
#include "platform/system_error.h"
#include "platform/vb.h"
#include "support/temp_home.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QMap>

#include <cerrno>
#include <string_view>

using namespace qiv;
using namespace Qt::StringLiterals;
using dbfiles::Member;

namespace {

// Fixture that gives the categoriser keyword lookups and progress callbacks which only record what
// they are asked and told, so each test can check the queries, the category labels and the steps
// afterwards.
class Categoriser : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The labels checked below read like "33% done.", so this entry's text appears in them;
        // setting it here keeps the expected strings fixed.
        state.InterfaceText[291] = u"done"_s;
        // Every document gets the same main keywords, whatever the database path; a test sets
        // mainKeywords before calling Categorise.
        lookups.documentKeywords = [this](const QString &) { return mainKeywords; };
        // Queries are recorded in the order asked. A query missing from the map is answered with
        // an empty string, because QMap::value returns a default-constructed value.
        lookups.relatedKeywords = [this](const QString &, const QString &query) {
            queries.append(query);
            return related.value(query);
        };
        // Only labels of the Categories bar are kept, so labels holds the tree's percent labels
        // and nothing from other bars.
        progress.progress = [this](BuildBar bar, qint64 value, qint64 maximum, const QString &label) {
            if (bar == BuildBar::Categories)
                labels.append(label);
            Q_UNUSED(value);
            Q_UNUSED(maximum);
        };
        // Every step the categoriser announces is appended, so a repeated or extra step shows up
        // in the comparison.
        progress.setStep = [this](int step) { steps.append(step); };
    }

    // The categoriser writes a build's own database, in its staging folder.
    QString database(const test::TestDatabase &spec)
    {
        // The database is always named Law under this test's home, then stamped as staged like a
        // build's own database.
        const QString db = test::writeDatabase(home.path(), u"Law"_s, spec);
        test::stampAsStaged(db);
        return db;
    }

    // Reads the Dtg member as "id name" with trimmed names, so the record's padding never enters a
    // comparison.
    QStringList categoryNames(const QString &db) const
    {
        QStringList names;
        for (const CategoryRecord &c : test::records<CategoryRecord>(db, Member::Dtg))
            names.append(QString::number(c.CategoryId) + u' ' + vb::Trim(c.Name));
        return names;
    }

    test::TempHome home;
    AppState state;
    CategoryLookups lookups;
    BuildProgress progress;
    QString mainKeywords;
    QMap<QString, QString> related;
    QStringList queries;
    QStringList labels;
    QList<int> steps;
};

// Each keyword is given a count of 1. A category of 0 is what the first test expects back for a
// document that got none.
test::TestDocument withKeywords(const QString &path, const QStringList &words, double category = 0)
{
    test::TestDocument d { .path = path };
    for (const QString &w : words)
        d.keywords.append({ w, 1 });
    d.categoryId = category;
    return d;
}

} // namespace

TEST_F(Categoriser, MainKeywordsBecomeCategoriesAfterTheExistingOnes)
{
    test::TestDatabase spec;
    // Only b.txt starts with a category, 1 (Law); a.txt and c.txt start with 0.
    spec.documents = { withKeywords(u"/d/a.txt"_s, { u"shares"_s, u"market"_s, u"report"_s }),
        withKeywords(u"/d/b.txt"_s, { u"report"_s, u"market"_s }, 1), withKeywords(u"/d/c.txt"_s, { u"ruling"_s }) };
    spec.categories = { u"Law"_s };
    const QString db = database(spec);
    // market, report and PRICE become categories 2 to 4 after the existing Law, in this order,
    // written with an upper-case first letter and the rest lower case; the name list holds them in
    // upper case.
    mainKeywords = u"|market;9|report;4|PRICE;2|"_s;

    ASSERT_TRUE(mdlCategorise::Categorise(db, state, lookups, progress).isOk());
    EXPECT_EQ(categoryNames(db), (QStringList { u"1 Law"_s, u"2 Market"_s, u"3 Report"_s, u"4 Price"_s }));
    EXPECT_EQ(state.CategoryNameList, u"LAW|MARKET|REPORT|PRICE|"_s);
    EXPECT_EQ(DatabaseInfo::GetDocCategoryId(db, 1), 2); // market: the first keyword naming a category
    EXPECT_EQ(DatabaseInfo::GetDocCategoryId(db, 2), 1); // had one already
    EXPECT_EQ(DatabaseInfo::GetDocCategoryId(db, 3), 0);
    EXPECT_EQ(steps, QList<int> { 5 });
    // Each category's label during the tree stays below 100 %.
    EXPECT_EQ(labels.last(), u"80% done."_s);
    EXPECT_EQ(labels.first(), u"33% done."_s);
}

TEST_F(Categoriser, TreeFileHasMarkedCategoriesAndPlainKeywords)
{
    test::TestDatabase spec;
    spec.documents = { withKeywords(u"/d/a.txt"_s, { u"market"_s }) };
    spec.categories = { u"Market"_s, u"Taxes"_s, u"market"_s, u"Ruling"_s };
    const QString db = database(spec);
    // TAXES in the blacklist blocks that category; THE and WITH keep "the" and "with" out of the
    // related keywords below.
    state.BlackListWords = u" THE TAXES WITH"_s;
    // Under Market, "market" and "MARKET" repeat the category and "the" is blacklisted, so only
    // prices and shares become its subcategories.
    related[u"Market"_s] = u"|market;5|prices;3|the;2|MARKET;2|shares;1|"_s;
    // From this answer only euro and dollar reach the tree; "ruling" is already a category, "with"
    // is blacklisted, and dollar's line break is not in the written line.
    related[u"Market prices"_s] = u"|xx;1|euro;2|ruling;2|prices;1|market;1|with;1|dollar\n;1|"_s;
    related[u"Market shares"_s] = u"|xx;1|"_s;
    related[u"Ruling"_s] = u"|ruling;1|"_s;

    ASSERT_TRUE(mdlCategorise::Categorise(db, state, lookups, progress).isOk());
    const auto lines = category_tree::readLines(db);
    ASSERT_TRUE(lines.isOk()) << lines.status().message().toStdString();
    // Taxes is blocked and the second market is placed already; both stay
    // in the category file and the name list.
    EXPECT_EQ(lines.value(),
        (QStringList { u"<Market>"_s, u"<<Prices>>"_s, u"euro"_s, u"dollar"_s, u"<<Shares>>"_s, u"<Ruling>"_s }));
    EXPECT_EQ(state.CategoryNameList, u"MARKET|TAXES|MARKET|RULING|"_s);
    // Every category's own query first, then those of its related keywords.
    EXPECT_EQ(queries, (QStringList { u"Market"_s, u"Ruling"_s, u"Market prices"_s, u"Market shares"_s }));
}

TEST_F(Categoriser, EmptyDatabaseGetsAnEmptyTreeFile)
{
    // No documents and no categories at all.
    const QString db = database({});
    ASSERT_TRUE(mdlCategorise::Categorise(db, state, lookups, progress).isOk());
    // valueOr gives a non-empty list if reading fails, so an empty result shows that the file was
    // read and is empty.
    EXPECT_EQ(category_tree::readLines(db).valueOr({ u"unread"_s }), QStringList {});
    EXPECT_TRUE(state.CategoryNameList.isEmpty());
}

// A file the categoriser cannot open fails the build with the system's own
// reason, never a bare "cannot" or a reason of another call.
TEST_F(Categoriser, AFileItCannotOpenIsNamedWithTheSystemsReason)
{
    // Each case spoils one thing before Categorise runs, and names the reason that must end the
    // failure message.
    const struct {
        const char *what;
        std::function<void(const QString &db)> spoil;
        std::function<QString(const QString &db)> said;
    } cases[] = {
        { "the category file cannot be opened",
            [](const QString &) { faults::setHook([](const char *step) { return std::string_view(step) != "open"; }); },
            [](const QString &) { return systemErrorText(EIO); } },
        { "the category tree's lock cannot be taken",
            [](const QString &db) { ASSERT_TRUE(QDir().mkpath(dbfiles::lockFilePath(db))); },
            [](const QString &db) {
                // The lock path is made a directory above, so taking the lock fails with EISDIR.
                return u"Cannot lock "_s + dbfiles::lockFilePath(db) + u": "_s + systemErrorText(EISDIR);
            } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh home for each case, so the first case's fault hook and the second case's
        // directory at the lock path never meet.
        test::TempHome caseHome;
        const QString db = test::writeDatabase(caseHome.path(), u"Law"_s, {});
        c.spoil(db);
        const Status categorised = mdlCategorise::Categorise(db, state, lookups, progress);
        // The hook is cleared straight after the call, so the checks and later cases run without
        // the fault.
        faults::setHook({});
        EXPECT_FALSE(categorised.isOk());
        // Only the end of the message is pinned, so any text naming the failed step may come
        // before the system's reason.
        EXPECT_TRUE(categorised.message().endsWith(c.said(db))) << categorised.message().toStdString();
    }
}
