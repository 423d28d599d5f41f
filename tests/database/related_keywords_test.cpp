// Related keywords, a database's main keywords, and the connection line of two words.
#include "database/app_state.h"
#include "database/related_keywords.h"
#include "support/temp_home.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

using namespace qiv;
using namespace Qt::StringLiterals;

static void PrintTo(const QString &text, std::ostream *out) { *out << '"' << text.toStdString() << '"'; }

namespace {

// Stored keyword lists: 1 "cats|food|bowl|", 2 "cats|food|milk|", 3 "dogs|food|bone|", 4 "dogs|bone|cats|".
QString pets(const test::TempHome &home, bool writeInfo = true)
{
    test::TestDatabase spec;
    spec.documents = {
        {.path = u"/p/1"_s, .keywords = {{u"cats"_s, 3}, {u"food"_s, 2}, {u"bowl"_s, 1}}, .categoryId = 1},
        {.path = u"/p/2"_s, .keywords = {{u"cats"_s, 2}, {u"food"_s, 1}, {u"milk"_s, 1}}, .categoryId = 2},
        {.path = u"/p/3"_s, .keywords = {{u"dogs"_s, 4}, {u"food"_s, 1}, {u"bone"_s, 1}}, .categoryId = 1},
        {.path = u"/p/4"_s, .keywords = {{u"dogs"_s, 3}, {u"bone"_s, 2}, {u"cats"_s, 1}}, .categoryId = 2},
    };
    spec.writeInfo = writeInfo;
    return test::writeDatabase(home.path(), writeInfo ? u"Pets"_s : u"Bare"_s, spec);
}

// GetRelatedKeywords's answer, or what says that it had none.
QString related(const QString &db, const QString &query, const QString &blackList)
{
    const Result<QString> keywords = mdlStrings::GetRelatedKeywords(db, query, blackList);
    return keywords ? keywords.value() : u"unreadable: "_s + keywords.status().message();
}

} // namespace

TEST(RelatedKeywords, MostCommonKeywordsOfTheQueryDocuments)
{
    test::TempHome home;
    const QString db = pets(home);
    // cats: documents 1, 2, 4.
    EXPECT_EQ(related(db, u"cats"_s, QString()), u"|cats;3|food;2|bowl;1|milk;1|dogs;1|bone;1|"_s);
    // A query with a blank goes through the boolean lookup: cats AND dogs is document 4.
    EXPECT_EQ(related(db, u"cats dogs"_s, QString()), u"|dogs;1|bone;1|cats;1|"_s);
    // The block list applies.
    EXPECT_EQ(related(db, u"dogs"_s, u" FOOD CATS "_s), u"|dogs;2|bone;2|"_s);
    EXPECT_EQ(related(db, u"zebra"_s, QString()), u"|"_s);
    EXPECT_EQ(related(QString(), u"cats"_s, QString()), u"|"_s);
    // Documents without information records add nothing (no characters of code 0).
    EXPECT_EQ(related(pets(home, false), u"cats"_s, QString()), u"|"_s);
}

TEST(RelatedKeywords, DocumentKeywordsOfTheWholeDatabase)
{
    test::TempHome home;
    const QString db = pets(home);
    // Counts are the occurrences after the first: a word must stand in two lists.
    EXPECT_EQ(mdlStrings::GetDocumentKeywords(db, QString()), u"|cats;2|food;2|dogs;1|bone;1|"_s);
    EXPECT_EQ(mdlStrings::GetDocumentKeywords(QString(), QString()), u"|"_s);
    EXPECT_EQ(mdlStrings::GetDocumentKeywords(pets(home, false), QString()), u"|"_s);

    // At most 30 keywords.
    test::TestDatabase many;
    for (int d = 0; d < 2; ++d) {
        test::TestDocument doc {.path = u"/m/"_s + QString::number(d)};
        for (int w = 0; w < 40; ++w)
            doc.keywords.append({u"word"_s + QChar(u'a' + w % 26) + QChar(u'a' + w / 26), 1});
        many.documents.append(doc);
    }
    const QString keywords = mdlStrings::GetDocumentKeywords(test::writeDatabase(home.path(), u"Many"_s, many), {});
    EXPECT_EQ(keywords.count(u';'), 30) << keywords.toStdString();
}

TEST(RelatedKeywords, WordDocumentInfoAndConnections)
{
    test::TempHome home;
    const QString db = pets(home);
    EXPECT_EQ(mdlStrings::GetWordDocumentInfo(db, u"dogs"_s, {}), u"dogs|food|bone||dogs|bone|cats||"_s);
    EXPECT_EQ(mdlStrings::GetWordDocumentInfo(db, u"dogs"_s, {.categoryId = 2}), u"dogs|bone|cats||"_s);
    EXPECT_EQ(mdlStrings::GetWordDocumentInfo(db, u"zebra"_s, {}), u""_s);

    AppState state;
    state.CategoryFilter = -1;
    state.SourceFilter = -1;
    EXPECT_EQ(mdlStrings::DescribeConnection(u"milk"_s, u"bone"_s, state), u"milk--><--bone"_s); // no database
    state.LoadedDatabasePath = db;
    // milk: "cats|food|milk|"; bone: "dogs|food|bone|dogs|bone|cats|" made unique.
    EXPECT_EQ(mdlStrings::DescribeConnection(u"milk"_s, u"bone"_s, state), u"milk-->cats,food,<--bone"_s);
    EXPECT_EQ(mdlStrings::DescribeConnection(u"milk"_s, u"zebra"_s, state), u"milk--><--zebra"_s);
    // bowl "cats|food|bowl|" and milk "cats|food|milk|" share cats and food, but no empty item.
    EXPECT_EQ(mdlStrings::DescribeConnection(u"bowl"_s, u"milk"_s, state), u"bowl-->cats,food,<--milk"_s);
    state.CategoryFilter = 2; // bone: document 4 only, which has no food
    EXPECT_EQ(mdlStrings::DescribeConnection(u"milk"_s, u"bone"_s, state), u"milk-->cats,<--bone"_s);
}
