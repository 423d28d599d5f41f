// The block list test.
#include "text_engine/block_list.h"

#include "platform/vb.h"

namespace qiv {

BlockList::BlockList(const QString &blackListWords)
{
    // The loaded list ends without a blank, so a plain substring test of
    // " WORD " would never block the list's last word; taking the entries
    // as whole words blocks every word the user listed.
    m_loaded = blackListWords + u' ';
    for (QStringView w : QStringView(blackListWords).split(u' ', Qt::SkipEmptyParts))
        if (m_entries.find(w) == WordIndex::kAbsent)
            m_entries.add(w);
    // An empty word is blocked only where the list holds two blanks in a row,
    // as the stored lists with an empty line do.
    m_emptyBlocked = blackListWords.contains(QStringLiteral("  "));
}

bool BlockList::blocks(QStringView word) const
{
    if (word.isEmpty())
        return m_emptyBlocked;
    if (m_entries.size() == 0)
        return false;
    return blocksUpper(vb::UCase(word));
}

bool BlockList::blocksUpper(QStringView upperWord) const
{
    if (upperWord.isEmpty())
        return m_emptyBlocked;
    // A name of several words (a category) matches entries that follow one
    // another in the list.
    if (upperWord.contains(u' '))
        return m_loaded.contains(u' ' + upperWord.toString() + u' ');
    return m_entries.find(upperWord) != WordIndex::kAbsent;
}

bool BlockList::holdsAsText(QStringView word) const
{
    // The blank appended at load belongs to no entry.
    return QStringView(m_loaded).chopped(1).contains(vb::UCase(word));
}

} // namespace qiv
