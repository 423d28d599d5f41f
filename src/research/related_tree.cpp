// The related-word tree: the four levels, their filters and the node keys.
#include "research/related_tree.h"

#include "database/related_keywords.h"
#include "platform/vb.h"
#include "text_engine/list_strings.h"
#include "text_engine/string_helpers.h"

namespace qiv {

using namespace Qt::StringLiterals;

RelatedTreeJob::RelatedTreeJob(const QString &subject, RelatedWords related)
    : m_subject(mdlStrings::ProperCase(subject))
    , m_related(std::move(related))
{
    // The check runs on the proper-cased subject. For example, " a  " collapses and trims to "a",
    // a single character, so step() returns false at once and not even the root is added.
    m_hasWork = vb::Trim(mdlStrings::CollapseWhitespace(m_subject)).size() >= 2;
}

RelatedTreeJob::RelatedWords RelatedTreeJob::databaseWords(const QString &db, const QString &blackListWords)
{
    // The lambda captures db and blackListWords by value, so the returned lookup does not depend
    // on the caller's strings staying alive.
    return [db, blackListWords](const QString &query) -> Result<QStringList> {
        if (db.isEmpty())
            return QStringList();
        const Result<QString> related = mdlStrings::GetRelatedKeywords(db, query, blackListWords);
        if (!related)
            return related.status();
        QStringList words = vb::Split(mdlStrings::GetListKeys(related.value()), u"|");
        // The piece after the last "|" is no word.
        if (!words.isEmpty())
            words.removeLast();
        return words;
    };
}

int RelatedTreeJob::addNode(const QString &key, const QString &word, int parent, int level)
{
    // Only the root (level 0) keeps its text as given, which is the already proper-cased subject.
    // The callback sees the new node before its index is returned, and that index is its position
    // in m_nodes.
    m_nodes.append({ key, level == 0 ? word : mdlStrings::ProperCase(word), parent, level });
    const int index = int(m_nodes.size() - 1);
    if (m_nodeAdded)
        m_nodeAdded(index, m_nodes.last());
    return index;
}

// The words related to the branch (nearest word first) together with the subject.
QStringList RelatedTreeJob::fetch(int level, const QStringList &branchUpward)
{
    // The query is the branch nearest word first, then the subject. For example, level-1 "engine"
    // and level-2 "piston" give "piston engine Subject".
    QStringList parts = branchUpward;
    parts.append(m_subject);
    // Without a lookup there are no words and m_status stays unchanged, so the tree ends at the
    // root.
    if (!m_related)
        return {};
    const Result<QStringList> related = m_related(parts.join(u' '));
    if (!related) {
        m_status = related.status();
        return {};
    }
    const QStringList &words = related.value();
    // Level-4 lists are fetched without a progress report; progress covers levels 1 to 3 only.
    if (m_progress && level < 4)
        m_progress({ level, -1, words.size(), {} });
    return words;
}

QString RelatedTreeJob::key(const Frame &frame, const QString &word, qsizetype position) const
{
    // Builds keys like these: a level-1 word at position 0 gives "word Boy 0"; a level-2 word at
    // position 5 under level-1 position 3 gives "word Boy Boy3 5".
    QStringList numbers;
    for (qsizetype p : frame.positions)
        numbers.append(QString::number(p));
    numbers.append(QString::number(position));
    // A level-4 key carries its level-3 parent's word; the numbers keep it unique.
    const QString &named = frame.level == 4 ? frame.branch.last() : word;
    return named + u" Boy"_s.repeated(frame.level) + (frame.level == 1 ? u" "_s : QString()) + numbers.join(u' ');
}

void RelatedTreeJob::consider(Frame &frame)
{
    // next advances before any filter, so a rejected word is never reconsidered.
    const qsizetype position = frame.next++;
    const QString word = frame.words.at(position);
    const QString lower = vb::LCase(word);
    if (m_progress) {
        QStringList path;
        for (const QString &above : frame.branch)
            path.append(mdlStrings::ProperCase(above));
        path.append(mdlStrings::ProperCase(word));
        m_progress({ frame.level, position, frame.words.size(), path });
    }
    const auto sameAs = [&lower](const QString &other) { return lower == vb::LCase(other); };
    // At level 1 each word enters m_seen before the subject check, so even a skipped word blocks
    // the same word at levels 2 and 3.
    switch (frame.level) {
    case 1:
        m_seen.insert(lower);
        if (sameAs(m_subject))
            return;
        break;
    case 2:
        if (sameAs(frame.branch[0]) || m_levelOneList.contains(lower) || m_levelTwo.contains(lower)
            || m_seen.contains(lower))
            return;
        m_levelTwo.insert(lower);
        break;
    default:
        if (sameAs(frame.branch[0]) || sameAs(frame.branch[1]) || m_levelThree.contains(lower)
            || m_seen.contains(lower))
            return;
        m_levelThree.insert(lower);
        break;
    }

    // The child copies its parent's branch and positions, so each stack frame carries its whole
    // path on its own.
    Frame child;
    child.level = frame.level + 1;
    child.branch = frame.branch;
    child.branch.append(word);
    child.positions = frame.positions;
    child.positions.append(position);
    // The node hangs under frame.parent, the node whose query produced this frame's list, at the
    // frame's level.
    child.parent = addNode(key(frame, word, position), word, frame.parent, frame.level);
    QStringList upward(child.branch.crbegin(), child.branch.crend());
    child.words = fetch(child.level, upward);
    // Levels 2 and 3 go on top of the stack and are considered before the parent's remaining
    // words, which gives depth-first order.
    if (child.level < 4) {
        m_stack.append(std::move(child));
        return;
    }
    // Level 4 is added whole: no filter, and no pause between its words.
    for (qsizetype m = 0; m < child.words.size(); ++m)
        addNode(key(child, child.words[m], m), child.words[m], child.parent, 4);
}

bool RelatedTreeJob::step()
{
    // After a failed fetch every further step returns false at once.
    if (m_stopped || !m_hasWork || !m_status)
        return false;
    if (!m_started) {
        m_started = true;
        Frame top;
        top.level = 1;
        // The root takes index 0 with parent -1. The whole level-1 list enters m_levelOneList
        // before any of its words is considered.
        top.parent = addNode(m_subject, m_subject, -1, 0);
        top.words = fetch(1, {});
        for (const QString &w : top.words)
            m_levelOneList.insert(vb::LCase(w));
        m_stack.append(std::move(top));
        return m_status.isOk();
    }
    // Exhausted frames are popped so the top frame always has a word left; an empty stack means
    // the tree is complete.
    while (!m_stack.isEmpty() && m_stack.last().next >= m_stack.last().words.size())
        m_stack.removeLast();
    if (m_stack.isEmpty())
        return false;
    consider(m_stack.last());
    return m_status.isOk();
}

void RelatedTreeJob::run()
{
    while (step()) { }
}

} // namespace qiv
