// One pass that counts several blank-bounded words at once.
#include "text_engine/blanked_count.h"

#include "text_engine/lane_scan.h"

#include <QString>

namespace qiv::mdlStrings {
namespace {

class Counter {
public:
    Counter(QStringView text, bool dropLineFeeds, const QStringList &words)
        : m_text(text.utf16()), m_size(text.size()), m_dropLineFeeds(dropLineFeeds), m_words(words),
          m_counts(size_t(words.size()), 0), m_lastEnd(size_t(words.size()), -1)
    {
    }

    // An occurrence may begin at the blank at position blank.
    void tryAt(qsizetype blank)
    {
        for (qsizetype k = 0; k < m_words.size(); ++k) {
            const qsizetype end = matchEnd(blank + 1, m_words[k]);
            // The closing blank of the last occurrence counted cannot open
            // another one.
            if (end >= 0 && m_lastEnd[size_t(k)] != blank) {
                ++m_counts[size_t(k)];
                m_lastEnd[size_t(k)] = end;
            }
        }
    }

    std::vector<qint64> take() { return std::move(m_counts); }

private:
    bool skipped(char16_t c) const { return c == u'\n' && m_dropLineFeeds; }

    // The position of the blank that closes word when it starts at from, or -1.
    qsizetype matchEnd(qsizetype from, const QString &word) const
    {
        qsizetype i = from;
        for (QChar w : word) {
            while (i < m_size && skipped(m_text[i]))
                ++i;
            if (i >= m_size || m_text[i] != w.unicode())
                return -1;
            ++i;
        }
        while (i < m_size && skipped(m_text[i]))
            ++i;
        return i < m_size && m_text[i] == u' ' ? i : -1;
    }

    const char16_t *m_text;
    qsizetype m_size;
    bool m_dropLineFeeds;
    const QStringList &m_words;
    std::vector<qint64> m_counts;
    std::vector<qsizetype> m_lastEnd;
};

} // namespace

std::vector<qint64> CountBlankedWords(QStringView text, bool dropLineFeeds, const QStringList &words)
{
    Counter counter(text, dropLineFeeds, words);
    // A blank can open an occurrence only when a word's first character (or a
    // line feed that is left out) follows it; four positions are tested at a
    // time while the first characters are few.
    QString firsts;
    for (const QString &w : words)
        if (!w.isEmpty() && !firsts.contains(w[0]))
            firsts += w[0];
    if (dropLineFeeds)
        firsts += u'\n';
    const char16_t *p = text.utf16();
    const qsizetype n = text.size();
    qsizetype i = 0;
    if (firsts.size() <= 6) {
        std::vector<quint64> patterns;
        for (QChar f : std::as_const(firsts))
            patterns.push_back(lanes::spread(f.unicode()));
        for (; i + 5 <= n; i += 4) {
            quint64 here, next;
            std::memcpy(&here, p + i, sizeof here);
            std::memcpy(&next, p + i + 1, sizeof next);
            quint64 followers = 0;
            for (quint64 pattern : patterns)
                followers |= lanes::equalLanes(next, pattern);
            for (quint64 hits = lanes::equalLanes(here, lanes::spread(u' ')) & followers; hits; hits &= hits - 1)
                counter.tryAt(i + qCountTrailingZeroBits(hits) / 16);
        }
    }
    for (; i + 1 < n; ++i)
        if (p[i] == u' ')
            counter.tryAt(i);
    return counter.take();
}

} // namespace qiv::mdlStrings
