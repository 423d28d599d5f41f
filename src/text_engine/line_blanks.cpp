// Line ends into blanks, one pass per piece, without a string per line.
#include "text_engine/line_blanks.h"

#include "text_engine/lane_scan.h"

#include <cstring>

namespace qiv {

void LineBlanks::append(QStringView piece, QString &out)
{
    const qsizetype n = piece.size();
    if (n == 0)
        return;
    const qsizetype start = out.size();
    out.resize(start + n);
    QChar *to = out.data() + start;
    qsizetype length = 0;
    qsizetype i = 0;
    if (m_afterCr && piece[0] == u'\n')
        i = 1; // the LF of a CR LF that the last piece cut
    const char16_t *p = piece.utf16();
    while (i < n) {
        // The stretch up to the next line end goes over whole.
        const qsizetype stop = lanes::findEither(p, i, n, u'\r', u'\n');
        std::memcpy(static_cast<void *>(to + length), p + i, size_t(stop - i) * sizeof(QChar));
        length += stop - i;
        i = stop;
        if (i == n)
            break;
        const QChar c = piece[i];
        if (c == u'\r') {
            if (i + 1 < n && piece[i + 1] == u'\n')
                ++i;
            to[length++] = m_end;
        } else if (c == u'\n') {
            to[length++] = m_end;
        }
        ++i;
    }
    out.truncate(start + length);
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
