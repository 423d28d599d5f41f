// One pass that counts several blank-bounded words at once.
#include "text_engine/blanked_count.h"

#include "text_engine/lane_scan.h"

#include <QString>

#include <bitset>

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
        const char16_t next = m_text[blank + 1];
        for (qsizetype k = 0; k < m_words.size(); ++k) {
            if (m_words[k][0] != next && !skipped(next))
                continue;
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
    // line feed that is left out) follows it. The blanks are found four
    // characters at a time.
    std::bitset<128> asciiFirsts;
    QString otherFirsts;
    for (const QString &w : words) {
        if (w.isEmpty())
            continue;
        if (w[0].unicode() < 128)
            asciiFirsts.set(w[0].unicode());
        else
            otherFirsts += w[0];
    }
    if (dropLineFeeds)
        asciiFirsts.set(u'\n');
    const char16_t *p = text.utf16();
    const qsizetype n = text.size();
    auto consider = [&](qsizetype blank) {
        const char16_t next = p[blank + 1];
        if (next < 128 ? asciiFirsts.test(next) : otherFirsts.contains(QChar(next)))
            counter.tryAt(blank);
    };
    qsizetype i = 0;
    for (; i + 5 <= n; i += 4) {
        quint64 x;
        std::memcpy(&x, p + i, sizeof x);
        for (quint64 hits = lanes::equalLanes(x, lanes::spread(u' ')); hits; hits &= hits - 1)
            consider(i + qCountTrailingZeroBits(hits) / 16);
    }
    for (; i + 1 < n; ++i)
        if (p[i] == u' ')
            consider(i);
    return counter.take();
}

} // namespace qiv::mdlStrings
