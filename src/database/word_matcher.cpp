// Byte-wise comparison of Windows-1255 keyword fields, decoding only UTF-8 ones.
#include "database/word_matcher.h"

#include "database/coding.h"
#include "platform/codec.h"
#include "platform/vb.h"

#include <cstring>

namespace qiv {

namespace {

// Every Windows-1255 character folds to one UTF-16 unit; a wider result
// could never equal a query unit by unit, so the byte then matches nothing.
std::array<QChar, 256> foldTable(WordMatcher::Fold fold)
{
    std::array<QChar, 256> table {};
    for (int b = 0; b < 256; ++b) {
        const QString c(codec::fromAnsiByte(static_cast<unsigned char>(b)));
        const QString folded = fold == WordMatcher::Fold::Upper ? vb::UCase(c) : vb::LCase(c);
        table[size_t(b)] = folded.size() == 1 ? folded[0] : QChar(0xFFFF);
    }
    return table;
}

} // namespace

WordMatcher::WordMatcher(Fold fold)
    : m_fold(fold)
{
    // A lookup makes a matcher for every word it tries: the tables are made once.
    static const std::array<QChar, 256> upper = foldTable(Fold::Upper);
    static const std::array<QChar, 256> lower = foldTable(Fold::Lower);
    m_table = fold == Fold::Upper ? upper : lower;
    for (int b = 0; b < 256; ++b)
        m_lead[size_t(b)] = b <= ' ' || b >= 0x80;
}

QString WordMatcher::fold(const QString &text) const
{
    return m_fold == Fold::Upper ? vb::UCase(text) : vb::LCase(text);
}

int WordMatcher::addQuery(const QString &query)
{
    const QString folded = fold(query);
    const auto found = m_index.constFind(folded);
    if (found != m_index.constEnd())
        return *found;
    const int index = int(m_queries.size());
    m_queries.append(folded);
    m_longest = qMax(m_longest, folded.size());
    m_index.insert(folded, index);
    if (!folded.isEmpty())
        for (int b = 0; b < 256; ++b)
            m_lead[b] = m_lead[b] || m_table[b] == folded[0];
    return index;
}

namespace {

quint64 load8(const unsigned char *p)
{
    quint64 v;
    std::memcpy(&v, p, 8);
    return v;
}

// A scan calls match for every record, so this looks at eight bytes at a
// time; most fields are a short word and many blanks.
bool hasHighByte(const unsigned char *bytes, qsizetype size)
{
    qsizetype i = 0;
    for (; i + 8 <= size; i += 8)
        if (load8(bytes + i) & 0x8080808080808080ULL)
            return true;
    for (; i < size; ++i)
        if (bytes[i] & 0x80)
            return true;
    return false;
}

} // namespace

int WordMatcher::match(QByteArrayView field) const
{
    const auto *bytes = reinterpret_cast<const unsigned char *>(field.data());
    // Nearly every record of a scan is turned away by its first byte alone.
    if (field.isEmpty() || !m_lead[bytes[0]])
        return -1;
    if (hasHighByte(bytes, field.size()) && codec::isValidUtf8(field)) {
        // Only a field that decodes as UTF-8 needs a real string.
        const QString word = vb::Trim(codec::decodeField(field));
        const auto found = m_index.constFind(fold(word));
        return word.isEmpty() || found == m_index.constEnd() ? -1 : *found;
    }
    const qsizetype end = coding::withoutTrailingBlanks(field).size();
    qsizetype begin = 0;
    while (begin < end && bytes[begin] == ' ')
        ++begin;
    const qsizetype length = end - begin;
    if (length == 0 || length > m_longest) // a blanked keyword matches no query
        return -1;
    for (qsizetype q = 0; q < m_queries.size(); ++q) {
        const QString &query = m_queries[q];
        if (query.size() != length)
            continue;
        const QChar *want = query.constData();
        qsizetype i = 0;
        while (i < length && m_table[bytes[begin + i]] == want[i])
            ++i;
        if (i == length)
            return int(q);
    }
    return -1;
}

} // namespace qiv
