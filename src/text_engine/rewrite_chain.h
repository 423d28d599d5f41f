// Streaming text rewrites: a chain of stages that gives, in one pass, the text that whole-text replacements run one after another would give.
#pragma once

#include <QChar>
#include <QString>
#include <QStringView>

#include <array>
#include <bitset>
#include <cassert>
#include <cstring>
#include <memory>

namespace qiv::rewrite {

// Characters that some stage of a chain acts on. A stretch of other
// characters, met while no stage holds anything back, passes every stage
// unchanged and goes on in one piece (passRun).
using Specials = std::bitset<65536>;

// Every stage offers:
//   push(c)          one character;
//   passRun(p, n)    characters none of which is special, while quiet();
//   quiet()          no stage from here on holds characters back;
//   addSpecials(s)   the characters this stage and the later ones act on;
//   finish()         the end of the text.

// Collects what the chain writes.
class Buffer {
public:
    explicit Buffer(qsizetype expected) { m_text.resize(qMax<qsizetype>(expected, 16)); m_data = m_text.data(); }

    Q_ALWAYS_INLINE void push(QChar c)
    {
        if (m_size == m_text.size())
            grow(m_size + 1);
        m_data[m_size++] = c;
    }
    void passRun(const QChar *p, qsizetype n)
    {
        if (m_size + n > m_text.size())
            grow(m_size + n);
        std::memcpy(static_cast<void *>(m_data + m_size), p, size_t(n) * sizeof(QChar));
        m_size += n;
    }
    bool quiet() const { return true; }
    void addSpecials(Specials &) const {}
    void finish() {}

    QString take()
    {
        m_text.truncate(m_size);
        return std::move(m_text);
    }

private:
    void grow(qsizetype atLeast)
    {
        m_text.resize(qMax(atLeast, m_text.size() * 2));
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
    Q_ALWAYS_INLINE void push(QChar c)
    {
        if (c.unicode() < 128 && m_set.test(c.unicode()))
            return;
        m_next.push(c);
    }
    void passRun(const QChar *p, qsizetype n) { m_next.passRun(p, n); }
    bool quiet() const { return m_next.quiet(); }
    void addSpecials(Specials &s) const
    {
        for (size_t c = 0; c < 128; ++c)
            if (m_set.test(c))
                s.set(c);
        m_next.addSpecials(s);
    }
    void finish() { m_next.finish(); }

private:
    Next &m_next;
    std::bitset<128> m_set;
};

// Drops every `dropped` that directly follows an `after` in this stage's
// input: the whole-text replace of the pair by `after` alone, which needs no
// look-ahead since the two differ and so matches never overlap.
template <typename Next>
class DropAfter {
public:
    DropAfter(QChar after, QChar dropped, Next &next) : m_after(after), m_dropped(dropped), m_next(next)
    {
        assert(after != dropped);
    }
    Q_ALWAYS_INLINE void push(QChar c)
    {
        const bool drop = c == m_dropped && m_previous == m_after;
        m_previous = c;
        if (!drop)
            m_next.push(c);
    }
    void passRun(const QChar *p, qsizetype n)
    {
        m_previous = p[n - 1];
        m_next.passRun(p, n);
    }
    bool quiet() const { return m_next.quiet(); }
    void addSpecials(Specials &s) const
    {
        s.set(m_dropped.unicode());
        m_next.addSpecials(s);
    }
    void finish() { m_next.finish(); }

private:
    QChar m_after;
    QChar m_dropped;
    QChar m_previous;
    Next &m_next;
};

// Replaces every occurrence of a pattern, left to right without overlap, as
// a whole-text replace would: it holds back the characters that may still
// begin a match and lets go of each one as soon as no match can start there.
template <typename Next>
class Replace {
public:
    static constexpr qsizetype kMaxPattern = 8;

    Replace(QStringView pattern, QStringView replacement, Next &next)
        : m_first(pattern.isEmpty() ? QChar() : pattern[0]), m_pattern(pattern), m_replacement(replacement),
          m_next(next)
    {
        assert(!pattern.isEmpty() && pattern.size() <= kMaxPattern);
    }
    Q_ALWAYS_INLINE void push(QChar c)
    {
        if (m_held == 0 && c != m_first) {
            m_next.push(c);
            return;
        }
        m_hold[m_held++] = c;
        settle();
    }
    void passRun(const QChar *p, qsizetype n) { m_next.passRun(p, n); }
    bool quiet() const { return m_held == 0 && m_next.quiet(); }
    void addSpecials(Specials &s) const
    {
        s.set(m_first.unicode());
        m_next.addSpecials(s);
    }
    void finish()
    {
        for (qsizetype i = 0; i < m_held; ++i)
            m_next.push(m_hold[i]);
        m_held = 0;
        m_next.finish();
    }

private:
    bool heldIsPrefix() const
    {
        for (qsizetype i = 0; i < m_held; ++i)
            if (m_hold[i] != m_pattern[i])
                return false;
        return true;
    }
    void settle()
    {
        while (m_held > 0 && !heldIsPrefix()) {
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

    QChar m_first;
    QStringView m_pattern;
    QStringView m_replacement;
    Next &m_next;
    std::array<QChar, kMaxPattern> m_hold{};
    qsizetype m_held = 0;
};

// Feeds a whole text through the first stage of a chain: character by
// character where a stage may act, in stretches everywhere else.
template <typename Stage>
void run(QStringView text, Stage &first)
{
    const auto specials = std::make_unique<Specials>();
    first.addSpecials(*specials);
    const QChar *p = text.data();
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        if (first.quiet()) {
            qsizetype j = i;
            while (j < n && !specials->test(p[j].unicode()))
                ++j;
            if (j > i) {
                first.passRun(p + i, j - i);
                i = j;
                continue;
            }
        }
        first.push(p[i++]);
    }
    first.finish();
}

} // namespace qiv::rewrite
