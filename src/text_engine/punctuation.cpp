// The punctuation pass that prepares a text for splitting into sentences.
#include "text_engine/rewrite_chain.h"
#include "text_engine/sentences.h"

namespace qiv::mdlStrings {
namespace {

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Every "." and "," followed by exactly one blank, then the blank after a
// digit's "." taken away again. What the blank-spacing alone would have
// written is tracked in m_spaced, since the digit test looks at that text.
template <typename Next>
class SpaceStops {
public:
    explicit SpaceStops(Next &next) : m_next(next) {}
    Q_ALWAYS_INLINE void push(QChar c)
    {
        if (c == u' ' && m_dropBlanks)
            return;
        m_dropBlanks = false;
        if (c == u'.' || c == u',') {
            m_next.push(c);
            if (c == u',' || !isDigit(m_spaced))
                m_next.push(u' ');
            m_spaced = u' ';
            m_dropBlanks = true;
            return;
        }
        m_next.push(c);
        m_spaced = c;
    }
    void passRun(const QChar *p, qsizetype n)
    {
        if (m_dropBlanks) {
            while (n > 0 && *p == u' ') {
                ++p;
                --n;
            }
            if (n == 0)
                return;
            m_dropBlanks = false;
        }
        m_spaced = p[n - 1];
        m_next.passRun(p, n);
    }
    bool quiet() const { return m_next.quiet(); }
    void addSpecials(rewrite::Specials &s) const
    {
        s.set(u'.');
        s.set(u',');
        m_next.addSpecials(s);
    }
    void finish() { m_next.finish(); }

private:
    Next &m_next;
    QChar m_spaced;
    bool m_dropBlanks = false;
};

} // namespace

QString NormalizePunctuation(const QString &text)
{
    using namespace rewrite;
    Buffer out(text.size() + text.size() / 8);
    SpaceStops<Buffer> spacing(out);
    Replace<decltype(spacing)> mrs(u"mrs.", u"mrs", spacing);
    Replace<decltype(mrs)> capitalMrs(u"MRS.", u"MRS", mrs);
    Replace<decltype(capitalMrs)> mr(u"mr.", u"mr", capitalMrs);
    Replace<decltype(mr)> capitalMr(u"MR.", u"MR", mr);
    run(text, capitalMr);
    return out.take();
}

} // namespace qiv::mdlStrings
