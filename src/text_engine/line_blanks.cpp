// Line ends into blanks, one pass per piece, without a string per line.
#include "text_engine/line_blanks.h"

#include "text_engine/lane_scan.h"

#include <cstring>

namespace qiv {

qsizetype LineBlanks::endLines(const char16_t *from, qsizetype n, QChar *to, QChar end, bool skipFirstLf)
{
    qsizetype length = 0;
    qsizetype i = skipFirstLf && n > 0 && from[0] == u'\n' ? 1 : 0;
    while (i < n) {
        // The stretch up to the next line end goes over whole.
        const qsizetype stop = lanes::findEither(from, i, n, u'\r', u'\n');
        if (static_cast<const void *>(to + length) != static_cast<const void *>(from + i))
            std::memmove(static_cast<void *>(to + length), from + i, size_t(stop - i) * sizeof(QChar));
        length += stop - i;
        i = stop;
        if (i == n)
            break;
        if (from[i] == u'\r' && i + 1 < n && from[i + 1] == u'\n')
            ++i;
        to[length++] = end;
        ++i;
    }
    return length;
}

void LineBlanks::append(QStringView piece, QString &out)
{
    const qsizetype n = piece.size();
    if (n == 0)
        return;
    const qsizetype start = out.size();
    out.resize(start + n);
    // m_afterCr: the LF of a CR LF that the last piece cut.
    out.truncate(start + endLines(piece.utf16(), n, out.data() + start, m_end, m_afterCr));
    const QChar last = piece[n - 1];
    m_afterCr = last == u'\r';
    m_openLine = last != u'\r' && last != u'\n';
}

void LineBlanks::finish(QString &out)
{
    if (m_openLine)
        out += m_end;
    m_afterCr = false;
    m_openLine = false;
}

} // namespace qiv
