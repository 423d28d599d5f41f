// The block list: words that never become keywords, tested as the stored word lists expect.
#pragma once

#include "text_engine/word_index.h"

#include <QString>
#include <QStringView>

namespace qiv {

// A word is blocked when the loaded list (" W1 W2 ... Wn") holds its upper-case
// form as a whole entry. Latin entries therefore block only when the list
// writes them in capitals, and Hebrew entries block as written.
class BlockList {
public:
    explicit BlockList(const QString &blackListWords);

    bool isEmpty() const { return m_entries.size() == 0 && !m_emptyBlocked; }
    // The word as it stands in the text.
    bool blocks(QStringView word) const;
    // The word already in upper case.
    bool blocksUpper(QStringView upperWord) const;
    // Whether the word's upper-case form stands anywhere in the list's text,
    // as a part of a longer entry too: the test of the places that screen
    // the words they show (captions, highlights, the editable keyword list)
    // rather than the keywords a build stores.
    bool holdsAsText(QStringView word) const;
    // The same for a word without blanks.
    bool blocksUpperWord(QStringView upperWord) const
    {
        return upperWord.isEmpty() ? m_emptyBlocked : m_entries.find(upperWord) != WordIndex::kAbsent;
    }

private:
    QString m_loaded;
    WordIndex m_entries;
    bool m_emptyBlocked = false;
};

} // namespace qiv
