// The structure tree of a result: roots, deeper entries, plain text, repeats, the block list and damaged entries.
#include "simple_mode/structure_tree.h"
#include "simple_printers.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace qiv::simple {
namespace {

using Nodes = QList<StructureNode>;

StructureNode root(const QString &word)
{
    return { word, word, {}, 2 };
}
StructureNode child(const QString &key, const QString &text, const QString &parent)
{
    return { key, text, parent, 1 };
}

TEST(StructureTree, RootsDeeperWordsAndPlainText)
{
    // Economy with Trade one level down and the plain entry Exports, then a
    // second root; the padding after the last entry is no entry.
    EXPECT_EQ(StructureNodes(u"<Economy>|<<Trade>>|Exports|<Health>|"_s + QString(40, u' '), {}),
        (Nodes { root(u"Economy"_s), child(u"<Trade> 1"_s, u"Trade"_s, u"Economy"_s),
            child(u"Exports Boy Boy 1 1 1"_s, u"Exports"_s, u"Economy"_s), root(u"Health"_s) }));

    // Plain text under a root at the first level; a second entry of the same
    // level keys itself with both counters.
    EXPECT_EQ(StructureNodes(u"<Energy>|Oil|Gas|<<Coal>>|<<Wind>>|"_s, {}),
        (Nodes { root(u"Energy"_s), child(u"Oil 1"_s, u"Oil"_s, u"Energy"_s), child(u"Gas 2"_s, u"Gas"_s, u"Energy"_s),
            child(u"<Coal> 1"_s, u"Coal"_s, u"Energy"_s), child(u"<Wind> 2 1"_s, u"Wind"_s, u"Energy"_s) }));
}

TEST(StructureTree, RepeatsAndEntriesWithNothingAbove)
{
    // A repeated root is not added again, but what follows hangs under it.
    EXPECT_EQ(StructureNodes(u"<Energy>|Oil|<Sport>|<Energy>|Coal|"_s, {}),
        (Nodes { root(u"Energy"_s), child(u"Oil 1"_s, u"Oil"_s, u"Energy"_s), root(u"Sport"_s),
            child(u"Coal 2"_s, u"Coal"_s, u"Energy"_s) }));
    // Text and deeper words before any root, and a word repeating its root, add nothing.
    EXPECT_EQ(StructureNodes(u"Intro|<<Early>>|<Trade>|trade|<<TRADE>>|"_s, {}), (Nodes { root(u"Trade"_s) }));
    // Plain text two levels down adds nothing.
    EXPECT_EQ(StructureNodes(u"<A>|<<B>>|<<<C>>>|note|"_s, {}).size(), 3);
}

TEST(StructureTree, EntriesThreeLevelsDownHangUnderTheEntryAbove)
{
    EXPECT_EQ(StructureNodes(u"<Economy>|<<Trade>>|<<<Exports>>>|<<<Imports>>>|<<Tax>>|"_s, {}),
        (Nodes { root(u"Economy"_s), child(u"<Trade> 1"_s, u"Trade"_s, u"Economy"_s),
            child(u"<<Exports>> 1"_s, u"Exports"_s, u"<Trade> 1"_s),
            child(u"<<Imports>> 3 1"_s, u"Imports"_s, u"<Trade> 1"_s), child(u"<Tax> 1"_s, u"Tax"_s, u"Economy"_s) }));
    // A jump of several levels goes one level down only.
    EXPECT_EQ(StructureNodes(u"<A>|<<<<Deep>>>>|"_s, {}),
        (Nodes { root(u"A"_s), child(u"<<<Deep>>> 1"_s, u"Deep"_s, u"A"_s) }));
    // Far deeper than six levels, every entry still finds its place.
    QString deep = u"<R>|"_s;
    for (int level = 2; level <= 12; ++level)
        deep += QString(level, u'<') + u"W"_s + QString::number(level) + QString(level, u'>') + u'|';
    const Nodes nodes = StructureNodes(deep, {});
    ASSERT_EQ(nodes.size(), 12);
    for (int i = 2; i < nodes.size(); ++i)
        EXPECT_EQ(nodes[i].parentKey, nodes[i - 1].key);
}

TEST(StructureTree, BlockListAndDamagedEntries)
{
    // Blocked words are skipped whole, the last word of the list included;
    // a word merely inside a blocked one is kept.
    EXPECT_EQ(StructureNodes(u"<Oil>|Gas|<Part>|Coal|"_s, u" OIL PARTY COAL"_s),
        (Nodes { root(u"Part"_s) }));
    // Empty, mark-only and unbalanced entries neither fail nor show blanks.
    const Nodes nodes = StructureNodes(u"|<|<>|<<|>>|<Root>| |<<Half>|"_s + QString(3, QChar(0)), {});
    EXPECT_EQ(nodes.first(), root(u"Root"_s));
    for (const StructureNode &node : nodes)
        EXPECT_FALSE(node.text.trimmed().isEmpty()) << node.key.toStdString();
    EXPECT_TRUE(StructureNodes(QString(500, QChar(0)), {}).isEmpty());
    EXPECT_TRUE(StructureNodes({}, {}).isEmpty());
}

} // namespace
} // namespace qiv::simple
