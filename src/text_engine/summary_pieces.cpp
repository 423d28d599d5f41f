// Protecting full stops and cutting the text into the summariser's pieces.
#include "text_engine/summary_pieces.h"

#include "platform/vb.h"

namespace qiv::Summarize {

QString ProtectFullStops(const QString &text)
{
    QString t = text;
    t.replace(QStringLiteral("MR."), QStringLiteral("MR"));
    t.replace(QStringLiteral("mr."), QStringLiteral("mr"));
    t.replace(QStringLiteral("MRS."), QStringLiteral("MRS"));
    t.replace(QStringLiteral("mrs."), QStringLiteral("mrs"));
    // "0. " to "9. " and "A. " to "Z. " in one pass: dropping a blank never
    // puts a digit or capital before another ". ", so one pass gives what
    // the thirty-six single replacements give one after the other.
    QString out;
    out.reserve(t.size());
    const qsizetype n = t.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = t[i];
        out.append(c);
        if (c == u'.' && i > 0 && i + 1 < n && t[i + 1] == u' ') {
            const char16_t before = t[i - 1].unicode();
            if ((before >= u'0' && before <= u'9') || (before >= u'A' && before <= u'Z'))
                ++i;
        }
    }
    return out;
}

Pieces::Pieces(const QString &protectedText) : m_text(protectedText), m_lowerText(vb::LCase(protectedText))
{
    // Case changes keep every character's place, so the cuts fall alike.
    const QStringView text(m_text);
    const QStringView lower(m_lowerText);
    if (text.isEmpty())
        return;
    qsizetype start = 0;
    for (;;) {
        const qsizetype at = text.indexOf(u". ", start);
        const qsizetype end = at < 0 ? text.size() : at;
        m_exact.append(text.sliced(start, end - start));
        m_lower.append(lower.sliced(start, end - start));
        if (at < 0)
            break;
        start = at + 2;
    }
}

} // namespace qiv::Summarize
