// Byte-wise comparison of Windows-1255 keyword fields, decoding only UTF-8 ones.
#include "database/word_matcher.h"

#include "platform/codec.h"
#include "platform/vb.h"

namespace qiv {

WordMatcher::WordMatcher(Fold fold) : m_fold(fold)
{
    for (int b = 0; b < 256; ++b) {
        const QString folded = this->fold(QString(codec::fromAnsiByte(static_cast<unsigned char>(b))));
        // Every Windows-1255 character folds to one UTF-16 unit; a wider result
        // could never equal a query unit by unit, so the byte then matches nothing.
        m_table[b] = folded.size() == 1 ? folded[0] : QChar(0xFFFF);
    }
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
    m_index.insert(folded, index);
    return index;
}

int WordMatcher::match(QByteArrayView field) const
{
    const auto *bytes = reinterpret_cast<const unsigned char *>(field.data());
    qsizetype begin = 0;
    qsizetype end = field.size();
    bool high = false;
    for (qsizetype i = 0; i < end; ++i)
        high |= bytes[i] >= 0x80;
    if (high && codec::isValidUtf8(field)) {
        // Only a field that decodes as UTF-8 needs a real string.
        const QString word = vb::Trim(codec::decodeField(field));
        const auto found = m_index.constFind(fold(word));
        return word.isEmpty() || found == m_index.constEnd() ? -1 : *found;
    }
    while (begin < end && bytes[begin] == ' ')
        ++begin;
    while (end > begin && bytes[end - 1] == ' ')
        --end;
    const qsizetype length = end - begin;
    if (length == 0) // a keyword blanked by the keyword editor matches no query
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
