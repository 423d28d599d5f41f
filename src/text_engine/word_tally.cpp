// One-pass word counting for the keyword extractors.
#include "text_engine/word_tally.h"

#include "platform/vb.h"

namespace qiv {

WordTally::WordTally(const BlockList &blockList, bool countFirst) : m_blockList(blockList), m_countFirst(countFirst)
{
}

bool WordTally::lowerIntoKey(QStringView word)
{
    m_key.resize(word.size());
    QChar *d = m_key.data();
    for (qsizetype i = 0; i < word.size(); ++i) {
        const char16_t c = word[i].unicode();
        if (c >= 0x80) {
            m_key = vb::LCase(word);
            return false;
        }
        d[i] = QChar(c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c);
    }
    return true;
}

void WordTally::add(QStringView word, qint64 index, bool lastPiece)
{
    if (word.isEmpty())
        return;
    const bool ascii = lowerIntoKey(word);
    const auto found = m_index.constFind(m_key);
    if (found != m_index.constEnd() && *found != kBlocked) {
        Entry &e = m_entries[size_t(*found)];
        // The blank before this word was used up by the previous match when
        // that match was the word right before it.
        if (e.lastCounted != index - 1) {
            ++e.count;
            e.lastCounted = index;
        }
        return;
    }
    if (lastPiece)
        return;
    if (found != m_index.constEnd() && ascii)
        return; // an ASCII spelling of a blocked word: every such spelling has the same capitals
    if (!m_blockList.isEmpty()) {
        if (ascii) {
            m_upper.resize(m_key.size());
            QChar *u = m_upper.data();
            const QChar *k = m_key.constData();
            for (qsizetype i = 0; i < m_key.size(); ++i) {
                const char16_t c = k[i].unicode();
                u[i] = QChar(c >= u'a' && c <= u'z' ? char16_t(c - 32) : c);
            }
        } else {
            m_upper = vb::UCase(word);
        }
        if (m_blockList.blocksUpper(m_upper)) {
            if (ascii)
                m_index.insert(m_key, kBlocked);
            return;
        }
    }
    m_index.insert(m_key, qint32(m_entries.size()));
    m_entries.push_back(Entry{word.toString(), m_countFirst ? 1 : 0, -2});
}

bool WordTally::isSingular(QStringView word)
{
    if (word.size() <= 2 || word.endsWith(u's'))
        return false;
    lowerIntoKey(word);
    const auto found = m_index.constFind(m_key);
    return found != m_index.constEnd() && *found != kBlocked && m_entries[size_t(*found)].word == word;
}

} // namespace qiv
