// Building the structure tree of a result from its level-marked topic entries.
#include "simple_mode/structure_tree.h"

#include "platform/vb.h"
#include "search/article_topics.h"
#include "text_engine/block_list.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace qiv::simple {

namespace {

// The entry without its first and last character.
QString inner(const QString &entry)
{
    // Entries of two characters or fewer give an empty string; a four-character entry "(ab)" gives
    // "ab".
    return entry.size() > 2 ? entry.mid(1, entry.size() - 2) : QString();
}

// The entry without `marks` characters on each side.
QString withoutMarks(const QString &entry, int marks)
{
    // A length below zero is clamped, so entries shorter than both marks give an empty string;
    // "xxabxx" with 2 marks gives "ab".
    return entry.mid(marks, std::max<qsizetype>(0, entry.size() - 2 * qsizetype(marks)));
}

// Reads the entries in order, keeping for each level the last entry's text and node key. add
// refuses a parent not yet added, so nodes is always ordered with each parent before its children.
class TreeBuild {
public:
    explicit TreeBuild(const QString &blackListWords)
        : m_blocked(blackListWords)
    {
    }

    void read(const QString &entry)
    {
        // Blocked words are checked without their level marks; a blocked entry adds no node and
        // leaves every level slot as it was.
        if (m_blocked.blocks(search::GetRideOfLevel(entry)))
            return;
        const int level = search::GetLevel(entry);
        // Level 1 is a root, 2 and deeper a nested entry, anything below 1 plain text.
        if (level == 1)
            readRoot(entry);
        else if (level >= 2)
            readDeep(entry, level);
        else
            readPlain(entry);
    }

    QList<StructureNode> nodes;

private:
    void readRoot(const QString &entry)
    {
        const QString word = inner(entry);
        if (word.isEmpty())
            return;
        // Roots are remembered space-delimited in one string: a repeated root adds no second node,
        // but it still becomes the current root and is counted.
        const QString spaced = u' ' + entry + u' ';
        if (!m_seenRoots.contains(spaced))
            add(word, word, {}, 2);
        m_seenRoots += spaced;
        // Counts repeats too; deep keys carry this number, so equal words under different roots
        // get different keys.
        ++m_rootCount;
        setSlot(1, word, word);
        m_currentLevel = 1;
    }

    void readDeep(const QString &entry, int level)
    {
        ++m_deepCount;
        const int previous = m_currentLevel;
        // The level may fall back any number of steps but rises only one at a time: at current
        // level 1, a level-4 entry is placed at level 2.
        if (level < m_currentLevel)
            m_currentLevel = level;
        else if (level > m_currentLevel)
            ++m_currentLevel;
        const QString above = text(m_currentLevel - 1);
        // The node the entry above became; the remembered text alone names
        // no node below the first level, its key carries a number.
        QString parent = nodeKey(m_currentLevel - 1);
        QString key = parent;
        // An entry repeating the text above it, ignoring case and marks, gets no node; its slot
        // takes the parent's key, so its children hang on the parent.
        if (!above.isEmpty() && vb::LCase(search::GetRideOfLevel(entry)) != vb::LCase(search::GetRideOfLevel(above))) {
            // A changed level gives key "ab 2" for inner "ab" at root count 2; the same level adds
            // the deep count as well, giving "ab 5 2".
            const QString newKey = level != previous
                ? inner(entry) + u' ' + QString::number(m_rootCount)
                : inner(entry) + u' ' + QString::number(m_deepCount) + u' ' + QString::number(m_rootCount);
            // When add refuses a duplicate key or an unknown parent, the slot keeps the parent's
            // key.
            if (add(newKey, withoutMarks(entry, level), parent, 1))
                key = newKey;
        }
        setSlot(m_currentLevel, inner(entry), key);
    }

    void readPlain(const QString &entry)
    {
        ++m_plainCount;
        const QString root = text(1);
        // Plain text is dropped when blank, when the current level is deeper than 2, or when it
        // equals the root's text ignoring case.
        if (vb::Trim(entry).isEmpty() || m_currentLevel > 2 || vb::LCase(entry) == vb::LCase(root))
            return;
        // At both level 1 and level 2 the node hangs under the root's node; the counters in the
        // key keep repeated words distinct.
        if (m_currentLevel == 1 && !root.isEmpty())
            add(entry + u' ' + QString::number(m_plainCount), entry, nodeKey(1), 1);
        else if (m_currentLevel == 2 && !text(2).isEmpty())
            add(entry + u" Boy Boy "_s + QString::number(m_deepCount) + u' ' + QString::number(m_rootCount) + u' '
                    + QString::number(m_plainCount),
                entry, nodeKey(1), 1);
    }

    bool add(const QString &key, const QString &nodeText, const QString &parent, int picture)
    {
        // An empty parent means a top-level node; any other parent must already be among the keys.
        if (key.isEmpty() || m_keys.contains(key) || (!parent.isEmpty() && !m_keys.contains(parent)))
            return false;
        m_keys.insert(key);
        nodes.append({ key, nodeText, parent, picture });
        return true;
    }

    // A level outside the slots reads as empty, the same as a level not reached yet.
    QString text(int level) const { return level >= 0 && level < m_text.size() ? m_text[level] : QString(); }
    QString nodeKey(int level) const { return level >= 0 && level < m_nodeKey.size() ? m_nodeKey[level] : QString(); }
    void setSlot(int level, const QString &entryText, const QString &key)
    {
        if (m_text.size() <= level) {
            m_text.resize(level + 1);
            m_nodeKey.resize(level + 1);
        }
        m_text[level] = entryText;
        m_nodeKey[level] = key;
    }

    BlockList m_blocked;
    // Per level: the inner text of its last entry, and the key of the node
    // that entry went to (its own, or the one above when it repeated it).
    QStringList m_text = QStringList(6);
    QStringList m_nodeKey = QStringList(6);
    int m_currentLevel = 1;
    int m_rootCount = 0;
    int m_deepCount = 0;
    int m_plainCount = 0;
    QString m_seenRoots;
    QSet<QString> m_keys;
};

} // namespace

QList<StructureNode> StructureNodes(const QString &topics, const QString &blackListWords)
{
    QStringList entries = topics.split(u'|');
    // The text after the last '|' is dropped, so the topics are read as ending with '|'; an empty
    // string yields no entries and no nodes.
    entries.removeLast();
    TreeBuild build(blackListWords);
    for (const QString &entry : entries)
        build.read(entry);
    return build.nodes;
}

} // namespace qiv::simple
