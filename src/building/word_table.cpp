// Adding a document's keywords to the build's word table.
#include "building/word_table.h"

#include "platform/vb.h"
#include "text_engine/list_strings.h"

#include <algorithm>

namespace qiv {

namespace {

// Plural endings, tried in this order; the lower entry number wins whichever
// ending found it.
const QString kEndings[] = { QStringLiteral("s"), QStringLiteral("es") };

} // namespace

qsizetype WordTable::find(const QString &lower) const
{
    const auto it = m_byText.constFind(lower);
    return it == m_byText.constEnd() || it->empty() ? 0 : it->front();
}

void WordTable::index(const QString &lower, qsizetype number)
{
    std::vector<qsizetype> &numbers = m_byText[lower];
    numbers.insert(std::lower_bound(numbers.begin(), numbers.end(), number), number);
}

void WordTable::unindex(const QString &lower, qsizetype number)
{
    const auto it = m_byText.find(lower);
    if (it == m_byText.end())
        return;
    std::erase(*it, number);
    if (it->empty())
        m_byText.erase(it);
}

void WordTable::add(const QString &incoming, double count, qint64 document)
{
    QString word = incoming;
    QString lower = vb::LCase(word);

    // A singular met after its plural: the plural's entry takes the shorter
    // form and keeps its number and postings.
    if (word.size() > 3) {
        qsizetype plural = 0;
        for (const QString &ending : kEndings) {
            const qsizetype k = find(lower + ending);
            if (k != 0 && (plural == 0 || k < plural))
                plural = k;
        }
        if (plural != 0) {
            unindex(vb::LCase(m_entries[size_t(plural - 1)].text), plural);
            m_entries[size_t(plural - 1)].text = word;
            index(lower, plural);
        }
    }

    // A plural met after its singular is indexed under the singular.
    if (word.size() > 3) {
        qsizetype singular = 0;
        for (const QString &ending : kEndings) {
            if (!lower.endsWith(ending))
                continue;
            const qsizetype k = find(lower.chopped(ending.size()));
            if (k != 0 && (singular == 0 || k < singular))
                singular = k;
        }
        if (singular != 0) {
            word = m_entries[size_t(singular - 1)].text;
            lower = vb::LCase(word);
        }
    }

    ++m_postings;
    const qsizetype known = find(lower);
    if (known == 0) {
        m_entries.push_back(Entry { word, { Posting { document, count } } });
        index(lower, size());
        return;
    }
    std::vector<Posting> &postings = m_entries[size_t(known - 1)].postings;
    const qint64 place = mdlStrings::SortedInsertPosition(
        qint64(postings.size()), [&](qint64 i) { return postings[size_t(i)].count; }, count);
    postings.insert(postings.begin() + (place - 1), Posting { document, count });
}

void WordTable::clear()
{
    m_entries.clear();
    m_byText.clear();
    m_postings = 0;
}

} // namespace qiv
