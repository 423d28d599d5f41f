// Streaming text rewrites: a chain of stages that gives, in one pass, the text that whole-text replacements run one after another would give.
#pragma once

#include <QChar>
#include <QString>
#include <QStringView>

#include <array>
#include <bitset>
#include <cassert>

namespace qiv::rewrite {

// Collects what the chain writes; grows without a check per character's
// capacity beyond one comparison.
class Buffer {
public:
    explicit Buffer(qsizetype expected) { m_text.resize(qMax<qsizetype>(expected, 16)); m_data = m_text.data(); }

    void push(QChar c)
    {
        if (m_size == m_text.size())
            grow();
        m_data[m_size++] = c;
    }
    void finish() {}

    qsizetype size() const { return m_size; }
    const QChar *data() const { return m_data; }
    QStringView view() const { return QStringView(m_data, m_size); }
    QString take()
    {
        m_text.truncate(m_size);
        return std::move(m_text);
    }

private:
    void grow()
    {
        m_text.resize(m_text.size() * 2);
        m_data = m_text.data();
    }

    QString m_text;
    QChar *m_data = nullptr;
    qsizetype m_size = 0;
};

// Removes every character of a set of ASCII characters. Removing single
// characters commutes, so one stage stands for several removals in a row.
template <typename Next>
class RemoveChars {
public:
    RemoveChars(QStringView characters, Next &next) : m_next(next)
    {
        for (QChar c : characters) {
            assert(c.unicode() < 128);
            m_set.set(c.unicode());
        }
    }
    void push(QChar c)
    {
        if (c.unicode() < 128 && m_set.test(c.unicode()))
            return;
        m_next.push(c);
    }
    void finish() { m_next.finish(); }

private:
    Next &m_next;
    std::bitset<128> m_set;
};

// Replaces every occurrence of a pattern, left to right without overlap, as
// a whole-text replace would: it holds back the characters that may still
// begin a match and lets go of each one as soon as no match can start there.
template <typename Next>
class Replace {
public:
    static constexpr qsizetype kMaxPattern = 8;

    Replace(QStringView pattern, QStringView replacement, Next &next)
        : m_pattern(pattern), m_replacement(replacement), m_next(next)
    {
        assert(!pattern.isEmpty() && pattern.size() <= kMaxPattern);
    }
    void push(QChar c)
    {
        if (m_held == 0 && c != m_pattern[0]) {
            m_next.push(c);
            return;
        }
        m_hold[m_held++] = c;
        settle();
    }
    void finish()
    {
        for (qsizetype i = 0; i < m_held; ++i)
            m_next.push(m_hold[i]);
        m_held = 0;
        m_next.finish();
    }

private:
    void settle()
    {
        while (m_held > 0 && QStringView(m_hold.data(), m_held) != m_pattern.left(m_held)) {
            m_next.push(m_hold[0]);
            for (qsizetype i = 1; i < m_held; ++i)
                m_hold[i - 1] = m_hold[i];
            --m_held;
        }
        if (m_held == m_pattern.size()) {
            for (QChar r : m_replacement)
                m_next.push(r);
            m_held = 0;
        }
    }

    QStringView m_pattern;
    QStringView m_replacement;
    Next &m_next;
    std::array<QChar, kMaxPattern> m_hold{};
    qsizetype m_held = 0;
};

// Feeds a whole text through the first stage of a chain.
template <typename Stage>
void run(QStringView text, Stage &first)
{
    for (QChar c : text)
        first.push(c);
    first.finish();
}

} // namespace qiv::rewrite
