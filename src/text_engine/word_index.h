// A set of words numbered 0, 1, 2... in the order they were added, with lookups cheaper than a general map's.
#pragma once

#include <QStringView>

#include <cstring>
#include <vector>

namespace qiv {

// Open addressing over a power-of-two table. Each slot holds its word's hash
// and number and leads straight to the word's record (its length and its
// characters) in one array of characters, so that a lookup that finds its
// word reads two places of memory and the per-word loops of the text scans
// stay in a small part of it.
class WordIndex {
    static quint64 mix(quint64 h)
    {
        h *= 0x9E3779B97F4A7C15ULL;
        return h ^ (h >> 29);
    }

public:
    static constexpr qint32 kAbsent = -1;

    explicit WordIndex(qsizetype expected = 1024)
    {
        m_slots.resize(capacityFor(expected));
        m_text.reserve(size_t(expected) * 10);
    }

    qsizetype size() const { return m_size; }

    // The number of the word, or kAbsent.
    qint32 find(QStringView word) const { return find(word, hashOf(word)); }

    // The same, and add() after it, with the word's hash at hand.
    static quint32 hashOf(QStringView word)
    {
        const char *p = reinterpret_cast<const char *>(word.utf16());
        size_t n = size_t(word.size()) * 2;
        quint64 h = mix(n + 1);
        for (; n >= 8; n -= 8, p += 8) {
            quint64 chunk;
            std::memcpy(&chunk, p, 8);
            h = mix(h ^ chunk);
        }
        if (n > 0) {
            quint64 chunk = 0;
            std::memcpy(&chunk, p, n);
            h = mix(h ^ chunk);
        }
        const auto folded = quint32(h ^ (h >> 32));
        return folded ? folded : 1;
    }
    qint32 find(QStringView word, quint32 h) const
    {
        for (size_t i = h & mask();; i = (i + 1) & mask()) {
            const Slot &s = m_slots[i];
            if (s.hash == 0)
                return kAbsent;
            if (s.hash == h) {
                const char16_t *record = m_text.data() + s.record;
                if (recordLength(record) == word.size() && sameCharacters(record + kHeader, word))
                    return s.id;
            }
        }
    }

    // Adds a word that find() does not know and returns its number.
    qint32 add(QStringView word) { return add(word, hashOf(word)); }
    qint32 add(QStringView word, quint32 h)
    {
        if ((size_t(m_size) + 1) * 2 > m_slots.size())
            grow();
        const auto id = qint32(m_size++);
        const auto record = qint64(m_text.size());
        const auto length = quint32(word.size());
        m_text.push_back(char16_t(length & 0xFFFF));
        m_text.push_back(char16_t(length >> 16));
        m_text.insert(m_text.end(), word.utf16(), word.utf16() + word.size());
        place(Slot{h, id, record});
        return id;
    }

private:
    static constexpr qsizetype kHeader = 2;

    struct Slot {
        quint32 hash = 0; // 0 marks an empty slot
        qint32 id = 0;
        qint64 record = 0;
    };

    static size_t capacityFor(qsizetype expected)
    {
        size_t c = 16;
        while (c < size_t(expected) * 2)
            c *= 2;
        return c;
    }
    size_t mask() const { return m_slots.size() - 1; }

    static qsizetype recordLength(const char16_t *record) { return qsizetype(record[0]) | qsizetype(record[1]) << 16; }
    static bool sameCharacters(const char16_t *x, QStringView word)
    {
        const char16_t *y = word.utf16();
        for (qsizetype i = 0; i < word.size(); ++i)
            if (x[i] != y[i])
                return false;
        return true;
    }

    void place(Slot slot)
    {
        size_t i = slot.hash & mask();
        while (m_slots[i].hash != 0)
            i = (i + 1) & mask();
        m_slots[i] = slot;
    }
    void grow()
    {
        std::vector<Slot> old(m_slots.size() * 2);
        old.swap(m_slots);
        for (const Slot &s : old)
            if (s.hash != 0)
                place(s);
    }

    std::vector<Slot> m_slots;
    std::vector<char16_t> m_text; // the records
    qsizetype m_size = 0;
};

} // namespace qiv
