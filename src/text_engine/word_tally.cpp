// One-pass word counting for the keyword extractors.
#include "text_engine/word_tally.h"

#include "platform/vb.h"

namespace qiv {

WordTally::WordTally(const BlockList &blockList, bool countFirst, qsizetype textSize)
    : m_blockList(blockList), m_countFirst(countFirst), m_index(qMin<qsizetype>(textSize / 40, 1 << 20))
{
    const auto expected = size_t(qMin<qsizetype>(textSize / 40, 1 << 20));
    m_counts.reserve(expected);
    m_takenNumber.reserve(expected);
    m_taken.reserve(expected);
    // Growing the spellings moves them all; a text of many different words
    // (another language, change logs) outgrew a smaller guess. Pages of the
    // reserve that no word reaches are never touched.
    m_spellings.reserve(size_t(qMax<qsizetype>(textSize / 2, 0)));
}

void WordTally::add(QStringView word, QStringView lower, bool ascii, qint64 index, bool lastPiece)
{
    if (word.isEmpty())
        return;
    const quint32 hash = WordIndex::hashOf(lower);
    qint32 id = m_index.find(lower, hash);
    if (id != WordIndex::kAbsent) {
        Counts &c = m_counts[size_t(id)];
        if (c.count != kBlocked) {
            // The blank before this word was used up by the previous match
            // when that match was the word right before it.
            if (c.lastCounted != index - 1) {
                ++c.count;
                c.lastCounted = index;
            }
            return;
        }
        if (ascii)
            return; // an ASCII spelling of a blocked word: every such spelling has the same capitals
    }
    if (lastPiece)
        return;
    if (!m_blockList.isEmpty()) {
        m_upper.resize(word.size());
        if (ascii) {
            for (qsizetype i = 0; i < lower.size(); ++i) {
                const char16_t c = lower[i].unicode();
                m_upper[i] = QChar(c >= u'a' && c <= u'z' ? char16_t(c - 32) : c);
            }
        } else {
            const QString upper = vb::UCase(word);
            std::copy(upper.cbegin(), upper.cend(), m_upper.data());
        }
        if (m_blockList.blocksUpperWord(QStringView(m_upper.constData(), m_upper.size()))) {
            if (id == WordIndex::kAbsent && ascii) {
                m_index.add(lower, hash);
                m_counts.push_back(Counts{});
                m_takenNumber.push_back(-1);
            }
            return;
        }
    }
    if (id == WordIndex::kAbsent) {
        id = m_index.add(lower, hash);
        m_counts.push_back(Counts{});
        m_takenNumber.push_back(-1);
    }
    m_counts[size_t(id)] = Counts{m_countFirst ? 1 : 0, -2};
    m_takenNumber[size_t(id)] = qint32(m_taken.size());
    m_taken.push_back(Spelling{id, qint32(word.size()), qint64(m_spellings.size())});
    m_spellings.insert(m_spellings.end(), word.utf16(), word.utf16() + word.size());
}

bool WordTally::isSingular(QStringView word) const
{
    if (word.size() <= 2 || word.endsWith(u's'))
        return false;
    const qint32 id = m_index.find(vb::LCase(word));
    if (id == WordIndex::kAbsent || m_takenNumber[size_t(id)] < 0)
        return false;
    return this->word(m_takenNumber[size_t(id)]) == word;
}

void TallySink::flush(bool lastPiece)
{
    const QStringView word(m_word.constData(), m_word.size());
    if (m_ascii) {
        m_tally.add(word, QStringView(m_lower.constData(), m_lower.size()), true, m_index++, lastPiece);
    } else {
        // Beyond ASCII the case rule is the runtime's, one character at a time.
        vb::LCaseInto(word, m_lowered);
        m_tally.add(word, m_lowered, false, m_index++, lastPiece);
    }
    m_word.clear();
    m_lower.clear();
    m_ascii = true;
}

void TallySink::passRun(const QChar *p, qsizetype n)
{
    qsizetype i = 0;
    if (!m_word.isEmpty()) {
        // The rest of a word that began before this run.
        for (; i < n && p[i] != u' '; ++i)
            append(p[i]);
        if (i == n)
            return;
        flush(false);
        ++i;
    }
    while (i < n) {
        // A whole word straight from the text, looked up as it stands when
        // it is plain lower-case ASCII, as most words are.
        const qsizetype from = i;
        char16_t seen = 0; // the bits of every character, to tell ASCII
        bool capital = false;
        for (; i < n && p[i] != u' '; ++i) {
            const char16_t u = p[i].unicode();
            seen |= u;
            capital = capital || (u >= u'A' && u <= u'Z');
        }
        if (i == n) {
            for (qsizetype k = from; k < n; ++k)
                append(p[k]);
            return;
        }
        const QStringView w(p + from, i - from);
        if (seen >= 0x80) {
            vb::LCaseInto(w, m_lowered);
            m_tally.add(w, m_lowered, false, m_index++, false);
        } else if (capital) {
            for (QChar c : w)
                append(c);
            flush(false);
        } else {
            m_tally.add(w, w, true, m_index++, false);
        }
        ++i;
    }
}

} // namespace qiv
