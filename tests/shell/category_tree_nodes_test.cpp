// The category tree's nodes and keys from the tree file's lines: the format, damaged lines, block-listed names.
#include "shell/category_tree_nodes.h"

#include <gtest/gtest.h>

using namespace qiv;
using namespace Qt::StringLiterals;

namespace {

// One node as "parent > key = text" ("-" for a top node).
QStringList shown(const QList<category_tree::TreeNode> &nodes)
{
    QStringList out;
    for (const category_tree::TreeNode &n : nodes)
        out.append((n.hasParent ? n.parentKey : u"-"_s) + u" > "_s + n.key + u" = "_s + n.text);
    return out;
}

struct TreeCase {
    const char *name;
    QStringList lines;
    QString blockList;
    QStringList nodes;
};

// Keeps the test list readable: the case's name, not its bytes.
void PrintTo(const TreeCase &c, std::ostream *os) { *os << c.name; }

class CategoryTreeNodes : public ::testing::TestWithParam<TreeCase> { };

TEST_P(CategoryTreeNodes, GivesTheNodesAndKeys)
{
    const TreeCase &c = GetParam();
    EXPECT_EQ(shown(category_tree::nodesFromLines(c.lines, c.blockList)), c.nodes);
}

INSTANTIATE_TEST_SUITE_P(Lines, CategoryTreeNodes,
    ::testing::Values(
        // Groups, subcategories and keywords as the builder writes them.
        TreeCase { "TwoGroups", { u"<A>"_s, u"x"_s, u"<<B>>"_s, u"y"_s, u"<C>"_s, u"z"_s }, u" THE"_s,
            { u"- > A = A"_s, u"A > xBoy1 = x"_s, u"A > <B> 1 = B"_s, u"<B> 1 > yBoy Boy 1 1 2 = y"_s, u"- > C = C"_s,
                u"C > zBoy3 = z"_s } },
        TreeCase { "PlainLinesBeforeTheFirstCategory", { u"loose"_s, u"<<early>>"_s, u"<A>"_s, u"x"_s }, {},
            { u"- > A = A"_s, u"A > xBoy1 = x"_s } },
        // One level deeper only, its marks all taken off its text.
        TreeCase { "ThreeMarksAfterOne", { u"<A>"_s, u"<<<D>>>"_s, u"w"_s }, {},
            { u"- > A = A"_s, u"A > <<D>> 1 = D"_s, u"<<D>> 1 > wBoy Boy 1 1 1 = w"_s } },
        // No node, and no keyword below it, until a line of the format comes back.
        TreeCase { "ThreeMarksAfterTwo", { u"<A>"_s, u"<<B>>"_s, u"<<<E>>>"_s, u"v"_s, u"<<F>>"_s, u"u"_s }, {},
            { u"- > A = A"_s, u"A > <B> 1 = B"_s, u"A > <F> 1 = F"_s, u"<F> 1 > uBoy Boy 3 1 1 = u"_s } },
        // A block-listed name changes nothing: what follows goes under the category before it.
        TreeCase { "BlockListedNames",
            { u"<Market>"_s, u"<Sport>"_s, u"the"_s, u"goal"_s, u"<Real Estate>"_s, u"rent"_s },
            u" THE SPORT REAL ESTATE"_s,
            { u"- > Market = Market"_s, u"Market > goalBoy1 = goal"_s, u"Market > rentBoy2 = rent"_s } },
        // The list's last word blocks too.
        TreeCase { "LastWordOfTheBlockList", { u"<A>"_s, u"ball"_s, u"game"_s }, u" GAME"_s,
            { u"- > A = A"_s, u"A > ballBoy1 = ball"_s } },
        TreeCase { "SameTopCategoryTwice", { u"<A>"_s, u"x"_s, u"<B>"_s, u"<A>"_s, u"y"_s, u"<<S>>"_s }, {},
            { u"- > A = A"_s, u"A > xBoy1 = x"_s, u"- > B = B"_s, u"A > yBoy2 = y"_s, u"A > <S> 3 = S"_s } },
        TreeCase { "SameSubcategoryInOneGroup", { u"<A>"_s, u"<<S>>"_s, u"<<S>>"_s, u"k"_s }, {},
            { u"- > A = A"_s, u"A > <S> 1 = S"_s, u"<S> 1 > kBoy Boy 2 1 1 = k"_s } },
        TreeCase { "EmptyLineIsAnEmptyKeyword", { u"<A>"_s, u""_s, u"x"_s }, u" THE"_s,
            { u"- > A = A"_s, u"A > Boy1 = "_s, u"A > xBoy2 = x"_s } },
        TreeCase { "EmptyLineBlockedByTwoBlanks", { u"<A>"_s, u""_s, u"x"_s }, u" THE  AND"_s,
            { u"- > A = A"_s, u"A > xBoy1 = x"_s } },
        // Lines too short for their marks, and an empty name, never stop the reading.
        TreeCase { "ShortAndEmptyMarks", { u"<"_s, u"x"_s, u"<<"_s, u"<>"_s, u"y"_s, u"<A>"_s, u"z"_s }, {},
            { u"- >  = "_s, u"- >  = "_s, u"- > A = A"_s, u"A > zBoy3 = z"_s } }),
    [](const ::testing::TestParamInfo<TreeCase> &info) { return std::string(info.param.name); });

TEST(CategoryTreeNodes, LinesDeeperThanTheTableAddNothingAndDoNotStopTheReading)
{
    QStringList lines { u"<A>"_s };
    for (int d = 2; d <= 14; ++d)
        lines.append(QString(d, u'<') + u"deep"_s + QString(d, u'>'));
    lines += { u"k"_s, u"<B>"_s, u"m"_s };
    const QStringList nodes = shown(category_tree::nodesFromLines(lines, {}));
    // Only the first subcategory finds its parent; each deeper one hangs under a key no node has.
    EXPECT_EQ(nodes, (QStringList { u"- > A = A"_s, u"A > <deep> 1 = deep"_s, u"- > B = B"_s, u"B > mBoy1 = m"_s }));
}

} // namespace
