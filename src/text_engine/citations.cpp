// Citation blocks and the line number each one shows.
#include "text_engine/citations.h"

#include "platform/vb.h"
#include "text_engine/string_helpers.h"
#include "text_engine/summary_pieces.h"

#include <QHash>

#include <algorithm>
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

// LineNumberAt for many passages of one text: the first occurrence of a
// passage without a line feed lies on the first line that holds it. After a
// few searches the text's windows of the passage's length are indexed once,
// so a document with thousands of citations is not searched thousands of times.
class LineFinder {
public:
    explicit LineFinder(const QString &text) : m_text(text)
    {
        for (qsizetype i = 0; i < text.size(); ++i)
            if (text[i] == u'\n')
                m_lineFeeds.push_back(i);
    }

    int lineOf(const QString &passage)
    {
        if (passage.isEmpty() || passage.contains(u'\n'))
            return LineNumberAt(m_text, passage);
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
        const QHash<size_t, qsizetype> &index = windowsOf(passage.size());
        const auto it = index.constFind(qHash(QStringView(passage)));
        if (it == index.constEnd())
            return -1;
        if (QStringView(m_text).sliced(*it, passage.size()) == passage)
            return *it;
        return m_text.indexOf(passage); // two windows share a hash
    }

    const QHash<size_t, qsizetype> &windowsOf(qsizetype length)
    {
        QHash<size_t, qsizetype> &index = m_windows[length];
        if (index.isEmpty()) {
            const QStringView text(m_text);
            index.reserve(text.size());
            for (qsizetype at = 0; at + length <= text.size(); ++at)
            {
                const size_t hash = qHash(text.sliced(at, length));
                if (!index.contains(hash))
                    index.insert(hash, at);
            }
        }
        return index;
    }

    const QString &m_text;
    std::vector<qsizetype> m_lineFeeds;
    int m_searches = 0;
    QHash<qsizetype, QHash<size_t, qsizetype>> m_windows;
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

QString ExtractCitations(const QString &text, int followingSentences, const QString &keyword)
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
    LineFinder lines(text);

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
        result += QString::number(lines.lineOf(sentence.left(15)));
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
