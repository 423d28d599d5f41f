// Protecting full stops and cutting the text into the summariser's pieces.
#include "text_engine/summary_pieces.h"

#include "platform/vb.h"

namespace qiv::Summarize {

namespace {

// Whether a "MR." kind of full stop stands anywhere (one look at every
// full stop, where four searches would read the whole text four times).
bool hasTitleStop(QStringView t)
{
    for (qsizetype i = t.indexOf(u'.'); i >= 0; i = t.indexOf(u'.', i + 1)) {
        if (i < 2)
            continue;
        const QStringView two = t.sliced(i - 2, 2);
        if (two == u"MR" || two == u"mr")
            return true;
        if (i >= 3 && (two == u"RS" || two == u"rs")) {
            const QStringView three = t.sliced(i - 3, 3);
            if (three == u"MRS" || three == u"mrs")
                return true;
        }
    }
    return false;
}

} // namespace

QString ProtectFullStops(const QString &text)
{
    QString t = text;
    if (hasTitleStop(t)) {
        t.replace(QStringLiteral("MR."), QStringLiteral("MR"));
        t.replace(QStringLiteral("mr."), QStringLiteral("mr"));
        t.replace(QStringLiteral("MRS."), QStringLiteral("MRS"));
        t.replace(QStringLiteral("mrs."), QStringLiteral("mrs"));
    }
    // "0. " to "9. " and "A. " to "Z. " in one pass: dropping a blank never
    // puts a digit or capital before another ". ", so one pass gives what
    // the thirty-six single replacements give one after the other.
    QString out(t.size(), Qt::Uninitialized);
    QChar *dst = out.data();
    const QChar *src = t.constData();
    const qsizetype n = t.size();
    qsizetype kept = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = src[i];
        dst[kept++] = c;
        if (c == u'.' && i > 0 && i + 1 < n && src[i + 1] == u' ') {
            const char16_t before = src[i - 1].unicode();
            if ((before >= u'0' && before <= u'9') || (before >= u'A' && before <= u'Z'))
                ++i;
        }
    }
    out.truncate(kept);
    return out;
}

Pieces::Pieces(const QString &protectedText) : m_text(protectedText), m_lowerText(vb::LCase(protectedText))
{
    // Case changes keep every character's place, so the cuts fall alike.
    const QStringView text(m_text);
    const QStringView lower(m_lowerText);
    if (text.isEmpty())
        return;
    const qsizetype n = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i + 1 < n; ++i) {
        if (text[i] == u'.' && text[i + 1] == u' ') {
            m_exact.append(text.sliced(start, i - start));
            m_lower.append(lower.sliced(start, i - start));
            start = i + 2;
            ++i;
        }
    }
    m_exact.append(text.sliced(start));
    m_lower.append(lower.sliced(start));
}

std::vector<bool> Pieces::lowerHolds(QStringView part) const
{
    std::vector<bool> holds(m_lower.size(), false);
    if (part.isEmpty()) {
        for (qsizetype j = 0; j < m_lower.size(); ++j)
            holds[j] = !m_lower[j].isEmpty();
        return holds;
    }
    // Occurrences in text order; a piece holds one that lies wholly inside
    // it, and once it does the search goes on after it.
    const QStringView text(m_lowerText);
    const auto offset = [&](QStringView piece) { return qsizetype(piece.data() - text.data()); };
    qsizetype j = 0;
    for (qsizetype at = text.indexOf(part); at >= 0;) {
        while (j < m_lower.size() && offset(m_lower[j]) + m_lower[j].size() < at + part.size())
            ++j;
        if (j == m_lower.size())
            break;
        qsizetype from = at + 1;
        if (offset(m_lower[j]) <= at) {
            holds[j] = true;
            from = offset(m_lower[j]) + m_lower[j].size() + 1;
        }
        at = from < text.size() ? text.indexOf(part, from) : -1;
    }
    return holds;
}

} // namespace qiv::Summarize
