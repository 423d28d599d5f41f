// Citation blocks and the line number each one shows.
#include "text_engine/citations.h"

#include "platform/vb.h"
#include "text_engine/string_helpers.h"
#include "text_engine/summary_pieces.h"

#include <algorithm>
#include <bit>
#include <map>
#include <memory>
#include <vector>

namespace qiv::Summarize {
namespace {

QString cleanMatching(QString sentence)
{
    sentence.remove(u'\t');
    sentence.remove(QStringLiteral("\r\n"));
    sentence.remove(u'\n');
    return vb::Trim(mdlStrings::CollapseWhitespace(sentence));
}

QString cleanFollowing(QString sentence)
{
    sentence.remove(u'\t');
    sentence.remove(QStringLiteral("\r\n"));
    return vb::Trim(mdlStrings::CollapseWhitespace(sentence));
}

// Every window of one length in a text, chained by hash bucket in text
// order, so that the first place of a passage is found without a search.
class FirstPlaces {
public:
    FirstPlaces(QStringView text, qsizetype length) : m_text(text), m_length(length)
    {
        const qsizetype windows = text.size() - length + 1;
        const auto buckets = std::bit_ceil(quint64(std::max<qsizetype>(windows, 1024)));
        m_mask = buckets - 1;
        m_head.assign(buckets, -1);
        m_next.assign(std::max<qsizetype>(windows, 0), -1);
        quint64 highPower = 1;
        for (qsizetype i = 1; i < length; ++i)
            highPower *= kBase;
        // From the last window to the first, so each chain runs in text order.
        qsizetype start = windows - 1;
        if (start < 0)
            return;
        quint64 h = polynomial(text.sliced(start, length));
        for (;;) {
            const quint64 bucket = mix(h) & m_mask;
            m_next[start] = m_head[bucket];
            m_head[bucket] = qint32(start);
            if (start == 0)
                break;
            --start;
            h = (h - (text[start + length].unicode() + 1)) * kInverse + (text[start].unicode() + 1) * highPower;
        }
    }

    qsizetype first(QStringView passage) const
    {
        for (qint32 at = m_head[mix(polynomial(passage)) & m_mask]; at >= 0; at = m_next[at])
            if (m_text.sliced(at, m_length) == passage)
                return at;
        return -1;
    }

private:
    static constexpr quint64 kBase = 0x100000001B3ull;
    // kBase * kInverse == 1 modulo 2^64, so a window can be rolled backwards.
    static constexpr quint64 kInverse = [] {
        quint64 x = kBase; // Newton's iteration doubles the correct low bits each step
        for (int i = 0; i < 6; ++i)
            x *= 2 - kBase * x;
        return x;
    }();
    static_assert(kBase * kInverse == 1);

    static quint64 polynomial(QStringView window)
    {
        quint64 h = 0;
        for (QChar c : window)
            h = h * kBase + c.unicode() + 1;
        return h;
    }
    static quint64 mix(quint64 h)
    {
        h ^= h >> 33;
        h *= 0xFF51AFD7ED558CCDull;
        return h ^ (h >> 33);
    }

    QStringView m_text;
    qsizetype m_length;
    quint64 m_mask;
    std::vector<qint32> m_head;
    std::vector<qint32> m_next;
};

// LineNumberAt for many passages of one text: the first occurrence of a
// passage without a line feed lies on the first line that holds it. After a
// few searches the text's windows of the passage's length are indexed once,
// so a document with thousands of citations is not searched thousands of times.
// Given the text's lines apart (lines, place for place), a passage is found in
// the text and numbered by the line it starts on.
class LineFinder {
public:
    LineFinder(const QString &text, const QString &lines) : m_text(text), m_lines(lines)
    {
        for (qsizetype i = 0; i < m_lines.size(); ++i)
            if (m_lines[i] == u'\n')
                m_lineFeeds.push_back(i);
    }

    int lineOf(const QString &passage)
    {
        if (passage.isEmpty() || passage.contains(u'\n'))
            return LineNumberAt(m_lines, passage);
        return lineAt(firstOccurrence(passage));
    }

private:
    static constexpr int kPlainSearches = 16;

    int lineAt(qsizetype position) const
    {
        if (position < 0)
            return 0;
        const auto before = std::lower_bound(m_lineFeeds.begin(), m_lineFeeds.end(), position);
        return int(before - m_lineFeeds.begin()) + 1;
    }

    qsizetype firstOccurrence(const QString &passage)
    {
        if (m_searches < kPlainSearches || passage.size() > m_text.size()) {
            ++m_searches;
            return m_text.indexOf(passage);
        }
        auto &places = m_places[passage.size()];
        if (!places)
            places = std::make_unique<FirstPlaces>(m_text, passage.size());
        return places->first(passage);
    }

    const QString &m_text;
    const QString &m_lines;
    std::vector<qsizetype> m_lineFeeds;
    int m_searches = 0;
    std::map<qsizetype, std::unique_ptr<FirstPlaces>> m_places;
};

} // namespace

int LineNumberAt(const QString &text, const QString &passage)
{
    const QStringList lines = vb::Split(text, u"\n");
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (inStr(lines[i], passage))
            return int(i + 1);
    return 0;
}

QString ExtractCitations(const QString &text, int followingSentences, const QString &keyword, const QString &lines)
{
    const QStringList sentences = vb::Split(text, u". ");
    const QString trimmed = vb::Trim(keyword);
    const bool severalWords = trimmed.contains(u' ');
    QStringList words;
    if (severalWords) {
        for (const QString &word : vb::Split(trimmed, u" "))
            if (!word.isEmpty())
                words.append(vb::UCase(word));
    }
    const QString lowerKeyword = vb::LCase(keyword);
    // Lines of another length are not this text's lines.
    const QString &numbered = !lines.isEmpty() && lines.size() == text.size() ? lines : text;
    LineFinder lineFinder(text, numbered);

    QString result;
    const qsizetype last = sentences.size() - 1;
    for (qsizetype i = 0; i <= last; ++i) {
        const QString sentence = cleanMatching(sentences[i]);
        bool matches = false;
        if (severalWords) {
            const QString upper = vb::UCase(sentence);
            matches = std::any_of(words.cbegin(), words.cend(),
                                  [&](const QString &word) { return upper.contains(word); });
        } else {
            matches = inStr(vb::LCase(sentence), lowerKeyword);
        }
        if (!matches)
            continue;
        result += QStringLiteral("START OF CITATION, LINE NUMBER: ");
        result += QString::number(lineFinder.lineOf(sentence.left(15)));
        result += QStringLiteral("\n\n\"");
        result += sentence;
        if (!severalWords)
            result += QStringLiteral(". ");
        qsizetype j = i + 1;
        for (; j <= i + followingSentences && j <= last; ++j)
            result += cleanFollowing(sentences[j]);
        result += QStringLiteral("\"\n\nEND OF CITATION\n\n\n");
        // A following sentence is never tested or cited again.
        i = std::max(i, j - 1);
    }
    return result;
}

} // namespace qiv::Summarize
