// The related-word tree: the levels' filters, the keys, stopping, and the lookup over a small database.
#include "research/related_tree.h"

#include "support/failing_step.h"
#include "support/temp_home.h"
#include "support/test_database.h"

#include <QHash>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace qiv {
namespace {

struct Relations {
    QHash<QString, QStringList> table;
    QStringList asked;
    RelatedTreeJob::RelatedWords words()
    {
        return [this](const QString &query) {
            asked.append(query);
            return table.value(query);
        };
    }
};

// Each filter of the levels shows in this one tree: the subject's own word,
// the level-1 list at level 2, a level-2 word of an earlier branch, a word
// seen at level 1, a later level-1 word allowed at level 3, a level-3 word
// of an earlier branch, and level 4 taking anything.
Relations goldRelations()
{
    Relations r;
    r.table = {
        { u"Gold"_s, { u"gold"_s, u"alpha"_s, u"beta"_s } },
        { u"alpha Gold"_s, { u"beta"_s, u"gamma"_s, u"delta"_s, u"ALPHA"_s } },
        { u"gamma alpha Gold"_s, { u"beta"_s, u"alpha"_s, u"gamma"_s, u"epsilon"_s } },
        { u"beta gamma alpha Gold"_s, { u"x"_s, u"y"_s } },
        { u"epsilon gamma alpha Gold"_s, { u"gold"_s, u"gold"_s } },
        { u"delta alpha Gold"_s, { u"epsilon"_s, u"zeta"_s } },
        { u"beta Gold"_s, { u"gamma"_s, u"eta"_s, u"gold"_s } },
        { u"eta beta Gold"_s, { u"beta"_s, u"alpha"_s, u"theta"_s } },
        { u"theta eta beta Gold"_s, { u"w"_s } },
    };
    return r;
}

QStringList describe(const QList<RelatedTreeNode> &nodes)
{
    QStringList lines;
    for (const RelatedTreeNode &n : nodes)
        lines.append(u"%1 %2 [%3] <%4>"_s.arg(n.level).arg(n.text, n.key).arg(n.parent));
    return lines;
}

TEST(RelatedTree, LevelsFilterWordsSeenHigherUpAndKeysCarryPositions)
{
    Relations relations = goldRelations();
    RelatedTreeJob job(u"gold"_s, relations.words());
    int added = 0;
    job.setNodeAdded([&](int index, const RelatedTreeNode &) { EXPECT_EQ(index, added++); });
    job.run();

    const QStringList expected = {
        u"0 Gold [Gold] <-1>"_s,
        u"1 Alpha [alpha Boy 1] <0>"_s,
        u"2 Gamma [gamma Boy Boy1 1] <1>"_s,
        u"3 Beta [beta Boy Boy Boy1 1 0] <2>"_s,
        u"4 X [beta Boy Boy Boy Boy1 1 0 0] <3>"_s,
        u"4 Y [beta Boy Boy Boy Boy1 1 0 1] <3>"_s,
        u"3 Epsilon [epsilon Boy Boy Boy1 1 3] <2>"_s,
        u"4 Gold [epsilon Boy Boy Boy Boy1 1 3 0] <6>"_s,
        u"4 Gold [epsilon Boy Boy Boy Boy1 1 3 1] <6>"_s,
        u"2 Delta [delta Boy Boy1 2] <1>"_s,
        u"3 Zeta [zeta Boy Boy Boy1 2 1] <9>"_s,
        u"1 Beta [beta Boy 2] <0>"_s,
        u"2 Eta [eta Boy Boy2 1] <11>"_s,
        u"3 Theta [theta Boy Boy Boy2 1 2] <12>"_s,
        u"4 W [theta Boy Boy Boy Boy2 1 2 0] <13>"_s,
    };
    EXPECT_EQ(describe(job.nodes()), expected);
    EXPECT_EQ(added, expected.size());
    // Only words that made a node are asked about, nearest word first.
    EXPECT_EQ(relations.asked,
        QStringList({ u"Gold"_s, u"alpha Gold"_s, u"gamma alpha Gold"_s, u"beta gamma alpha Gold"_s,
            u"epsilon gamma alpha Gold"_s, u"delta alpha Gold"_s, u"zeta delta alpha Gold"_s, u"beta Gold"_s,
            u"eta beta Gold"_s, u"theta eta beta Gold"_s }));
}

TEST(RelatedTree, ShortSubjectDoesNothingAndStopKeepsNodesSoFar)
{
    Relations relations = goldRelations();
    for (const QString &subject : { u""_s, u" g  "_s, u"\t\n"_s }) {
        RelatedTreeJob job(subject, relations.words());
        EXPECT_FALSE(job.hasWork()) << subject.toStdString();
        EXPECT_FALSE(job.step());
        EXPECT_TRUE(job.nodes().isEmpty());
    }
    EXPECT_TRUE(relations.asked.isEmpty());

    RelatedTreeJob job(u"gold"_s, relations.words());
    ASSERT_TRUE(job.step()); // root and level 1
    ASSERT_TRUE(job.step()); // "gold" itself: no node
    ASSERT_TRUE(job.step()); // Alpha
    job.stop();
    EXPECT_FALSE(job.step());
    EXPECT_EQ(job.nodes().size(), 2);
}

TEST(RelatedTree, ProgressNamesTheBranchAndCountsEachList)
{
    Relations relations = goldRelations();
    RelatedTreeJob job(u"gold"_s, relations.words());
    QStringList seen;
    job.setProgress([&](const RelatedTreeProgress &p) {
        seen.append(u"%1:%2/%3 %4"_s.arg(p.level).arg(p.position).arg(p.count).arg(p.path.join(u" -> "_s)));
    });
    for (int i = 0; i < 4; ++i)
        job.step();
    EXPECT_EQ(
        seen, QStringList({ u"1:-1/3 "_s, u"1:0/3 Gold"_s, u"1:1/3 Alpha"_s, u"2:-1/4 "_s, u"2:0/4 Alpha -> Beta"_s }));
}

TEST(RelatedTree, DatabaseLookupGivesTheKeywordsOfTheSubjectsDocuments)
{
    test::TempHome home;
    test::TestDatabase db;
    db.documents = {
        { u"/d/1.txt"_s, { { u"solar"_s }, { u"panel"_s }, { u"roof"_s } } },
        { u"/d/2.txt"_s, { { u"solar"_s }, { u"panel"_s } } },
        { u"/d/3.txt"_s, { { u"wind"_s }, { u"turbine"_s } } },
    };
    const QString dta = test::writeDatabase(home.path(), u"Energy"_s, db);
    const RelatedTreeJob::RelatedWords words = RelatedTreeJob::databaseWords(dta, {});
    const QStringList related = words(u"Solar"_s).value();
    EXPECT_TRUE(related.contains(u"panel"_s));
    EXPECT_TRUE(related.contains(u"roof"_s));
    EXPECT_FALSE(related.contains(u"wind"_s));
    EXPECT_TRUE(RelatedTreeJob::databaseWords({}, {})(u"Solar"_s).value().isEmpty());

    RelatedTreeJob job(u"solar"_s, words);
    job.run();
    ASSERT_GE(job.nodes().size(), 3);
    EXPECT_EQ(job.nodes()[0].text, u"Solar"_s);
    // A database without the subject gives the root alone.
    RelatedTreeJob none(u"nothing"_s, words);
    none.run();
    EXPECT_EQ(none.nodes().size(), 1);
}

// A related-word query that cannot read the database ends the job at that
// step, whichever read or open of the whole run fails: the job says why, and
// asks nothing more.
TEST(RelatedTree, AFailedReadEndsTheJobWithItsReason)
{
    test::TempHome home;
    test::TestDatabase db;
    db.documents = {
        { u"/d/1.txt"_s, { { u"solar"_s }, { u"panel"_s }, { u"roof"_s } } },
        { u"/d/2.txt"_s, { { u"solar"_s }, { u"panel"_s }, { u"tiles"_s } } },
    };
    const QString dta = test::writeDatabase(home.path(), u"Energy"_s, db);
    const RelatedTreeJob::RelatedWords words = RelatedTreeJob::databaseWords(dta, {});
    for (const char *step : { "pread", "open" }) {
        int passes = 0;
        {
            const test::FailingStep counting(step, 0);
            RelatedTreeJob job(u"solar"_s, words);
            job.run();
            ASSERT_TRUE(job.status().isOk());
            passes = counting.seen();
            ASSERT_GT(job.nodes().size(), 3);
        }
        for (int n = 1; n <= passes; ++n) {
            const test::FailingStep failing(step, n);
            RelatedTreeJob job(u"solar"_s, words);
            job.run();
            EXPECT_EQ(job.status().code(), Status::Code::IoError) << step << ' ' << n;
            EXPECT_TRUE(job.status().message().contains(u"Energy"_s)) << job.status().message().toStdString();
            EXPECT_FALSE(job.step());
            // Nothing was read after the failure.
            EXPECT_EQ(failing.seen(), n) << step;
        }
    }
}

} // namespace
} // namespace qiv
