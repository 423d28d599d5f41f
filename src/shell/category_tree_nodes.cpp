// Working out the category tree's nodes and their keys from the tree file's lines.
#include "shell/category_tree_nodes.h"

#include "database/category_tree_file.h"
#include "text_engine/block_list.h"

#include <QSet>

#include <array>
#include <optional>

using namespace Qt::StringLiterals;

namespace qiv::category_tree {

namespace {

// The parent table holds levels 0 to 10; deeper lines lie outside the format.
constexpr int kLastLevel = 10;

// The line without its first and last `marks` characters; a line too short
// to hold them has nothing inside.
QString inside(const QString &line, int marks)
{
    return line.size() > 2 * marks ? line.mid(marks, line.size() - 2 * marks) : QString();
}

class TreeBuilder {
public:
    void add(const QString &key, const QString &text, const std::optional<QString> &parentKey)
    {
        if (!key.isEmpty() && m_keys.contains(key))
            return;
        // A node without a key cannot be found again, so nothing hangs below it.
        if (parentKey && (parentKey->isEmpty() || !m_keys.contains(*parentKey)))
            return;
        if (!key.isEmpty())
            m_keys.insert(key);
        m_nodes.append({ key, text, parentKey.has_value(), parentKey.value_or(QString()) });
    }

    std::optional<QString> parent(int level) const
    {
        if (level < 0 || level > kLastLevel)
            return std::nullopt;
        return m_parents[level];
    }
    void setParent(int level, const QString &key)
    {
        if (level >= 0 && level <= kLastLevel)
            m_parents[level] = key;
    }
    // A child under the parent table's entry; skipped when that entry lies
    // beyond the table.
    void addUnder(int level, const QString &key, const QString &text)
    {
        if (const std::optional<QString> p = parent(level))
            add(key, text, *p);
    }

    QList<TreeNode> take() { return std::move(m_nodes); }

private:
    std::array<QString, kLastLevel + 1> m_parents;
    QSet<QString> m_keys;
    QList<TreeNode> m_nodes;
};

} // namespace

QList<TreeNode> nodesFromLines(const QStringList &lines, const QString &blackListWords)
{
    const BlockList blocked(blackListWords);
    TreeBuilder tree;
    int current = 0; // L: the level the lines are under
    qint64 groups = 0; // G
    qint64 subcategories = 0; // S
    qint64 keywords = 0; // K
    for (const QString &line : lines) {
        QString bare = line;
        bare.remove(u'<').remove(u'>');
        if (blocked.blocks(bare))
            continue;
        const int d = level(line);
        const QString inner = inside(line, 1);
        if (d == 1) {
            tree.add(inner, inner, std::nullopt);
            ++groups;
            tree.setParent(1, inner);
            current = 1;
        } else if (d >= 2) {
            // The key keeps one mark on each side and the group's number, so
            // the same name may stand in two groups.
            const QString key = inner + u' ' + QString::number(groups);
            const QString text = inside(line, d);
            if (d < current) {
                current = d;
                ++subcategories;
                tree.addUnder(d - 1, key, text);
                tree.setParent(d, inner);
            } else if (d > current) {
                ++current; // one level deeper, however many marks the line has
                ++subcategories;
                tree.addUnder(current - 1, key, text);
                tree.setParent(current, inner);
            } else {
                tree.setParent(current, inner);
                ++subcategories;
                tree.addUnder(current - 1, key, text);
            }
        } else if (current == 1) {
            ++keywords;
            tree.addUnder(1, line + u"Boy"_s + QString::number(keywords), line);
        } else if (current == 2) {
            ++keywords;
            const std::optional<QString> group = tree.parent(2);
            tree.add(line + u"Boy Boy "_s + QString::number(subcategories) + u' ' + QString::number(groups) + u' '
                    + QString::number(keywords),
                line, *group + u' ' + QString::number(groups));
        }
    }
    return tree.take();
}

} // namespace qiv::category_tree
