// The article tree's nodes from stored topics, and the level marks.
#include "search/article_topics.h"
#include "search_printers.h"
#include "support/temp_home.h"
#include "support/test_database.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace qiv;
using namespace qiv::search;
using namespace Qt::StringLiterals;

TEST(ArticleTopics, LevelMarks)
{
    EXPECT_EQ(GetLevel(u"<<Deep>>"_s), 2);
    EXPECT_EQ(GetLevel(u"<Root>"_s), 1);
    EXPECT_EQ(GetLevel(u"Plain<"_s), 0);
    EXPECT_EQ(GetLevel(QString()), 0);
    EXPECT_EQ(GetRideOfLevel(u"<<A>b>"_s), u"Ab"_s);
}

TEST(ArticleTopics, RootsAndSubTopics)
{
    // A second root of a word already shown is added (roots are compared
    // with roots only); its sub-topic goes under it.
    const QString topics = u"<Energy>|Oil|Gas|<Oil>|Coal|"_s + QString(40, u' ');
    const QList<TopicNode> nodes = ArticleTopicNodes(topics, u" THE"_s);
    const QList<TopicNode> expected = {
        { u"Energy MK"_s, u"Energy"_s, QString(), 2 },
        { u"Oil 1"_s, u"Oil"_s, u"Energy MK"_s, 1 },
        { u"Gas 2"_s, u"Gas"_s, u"Energy MK"_s, 1 },
        { u"Oil MK"_s, u"Oil"_s, QString(), 2 },
        { u"Coal 3"_s, u"Coal"_s, u"Oil MK"_s, 1 },
    };
    EXPECT_EQ(nodes, expected);
}

TEST(ArticleTopics, WhatIsLeftOut)
{
    const struct {
        QString topics;
        QStringList texts;
    } cases[] = {
        { u"Orphan|<Root>|Leaf|"_s, { u"Root"_s, u"Leaf"_s } }, // no root before it
        { u"<Root>|leaf|LEAF|root|"_s, { u"Root"_s, u"leaf"_s } }, // shown already, any case
        { u"<Root>|Leaf|<Root>|Other|"_s, { u"Root"_s, u"Leaf"_s, u"Other"_s } }, // the same root once
        { u"<The>|Leaf|"_s, {} }, // a blocked root: its leaves have no root to go under
        { u"<Root>|The|Leaf||"_s, { u"Root"_s, u"Leaf"_s } }, // blocked and empty sub-topics
        { u"<Root>|He|<Th>|"_s, { u"Root"_s, u"He"_s, u"Th"_s } }, // parts of a blocked word stay
        { u"<Root>|<<Deep>>|"_s, { u"Root"_s, u"Deep"_s } }, // deeper marks show the word
        { QString(500, QChar(0)), {} }, { u"<Root>"_s, {} }, // an entry without its "|" is not complete
    };
    for (const auto &c : cases) {
        QStringList texts;
        for (const TopicNode &node : ArticleTopicNodes(c.topics, u" THE"_s))
            texts.append(node.text);
        EXPECT_EQ(texts, c.texts) << c.topics.toStdString();
    }
}

// Roots without their closing mark: every sub-topic still hangs under a node
// of the tree, and no key is used twice.
TEST(ArticleTopics, MalformedRootsKeepTheTreeWhole)
{
    const struct {
        QString topics;
        QStringList texts;
    } cases[] = {
        { u"<m |<m|5|"_s, { u"m"_s } }, // "<m" reads as seen, and its key names no node
        { u"<m>|<m |x|"_s, { u"m"_s, u"x"_s } }, // the same key: one root, x under it
        { u"<m |y|<m|5|<n>|z|"_s, { u"m"_s, u"y"_s, u"n"_s, u"z"_s } },
    };
    for (const auto &c : cases) {
        QStringList texts;
        QSet<QString> keys;
        for (const TopicNode &node : ArticleTopicNodes(c.topics, u" THE"_s)) {
            texts.append(node.text);
            EXPECT_TRUE(node.parentKey.isEmpty() || keys.contains(node.parentKey)) << c.topics.toStdString();
            EXPECT_FALSE(keys.contains(node.key)) << c.topics.toStdString();
            keys.insert(node.key);
        }
        EXPECT_EQ(texts, c.texts) << c.topics.toStdString();
    }
}

TEST(ArticleTopics, StoredTopicsOfADocument)
{
    test::TempHome home;
    test::TestDatabase contents;
    contents.documents = { { .path = u"/a"_s, .keywords = { { u"x"_s } }, .topics = u"<A>|b|"_s } };
    const QString db = test::writeDatabase(home.path(), u"Topics"_s, contents);
    EXPECT_TRUE(StoredTopics(db, DatabaseIdentity::forListing(db), 1).startsWith(u"<A>|b|"_s));
    EXPECT_EQ(StoredTopics(db, DatabaseIdentity::forListing(db), 1).size(), 500);
    EXPECT_EQ(StoredTopics(db, DatabaseIdentity::forListing(db), 2), QString());
}
