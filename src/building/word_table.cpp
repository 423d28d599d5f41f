// Adding a document's keywords to the build's word table.
#include "building/word_table.h"

#include "database/word_record.h"
#include "platform/vb.h"
#include "text_engine/list_strings.h"

#include <algorithm>

namespace qiv {

namespace {

// Plural endings, tried in this order; the lower entry number wins whichever
// ending found it.
const QString kEndings[] = { QStringLiteral("s"), QStringLiteral("es") };

} // namespace

qsizetype WordTable::find(const QString &key) const
{
    return m_byKey.value(key, 0);
}

void WordTable::add(const QString &incoming, double count, qint64 document)
{
    QString word = incoming;
    const QString lower = vb::LCase(word);
    QString key = keywordFieldForm(lower);

    // A singular met after its plural: the plural's entry takes the shorter
    // form and keeps its number and postings, unless the singular already
    // holds an entry of its own, which then takes the posting.
    if (word.size() > 3 && find(key) == 0) {
        qsizetype plural = 0;
        for (const QString &ending : kEndings) {
            const qsizetype k = find(keywordFieldForm(lower + ending));
            if (k != 0 && (plural == 0 || k < plural))
                plural = k;
        }
        if (plural != 0) {
            Entry &entry = m_entries[size_t(plural - 1)];
            m_byKey.remove(keywordFieldForm(entry.text));
            entry.text = word;
            m_byKey.insert(key, plural);
        }
    }

    // A plural met after its singular is indexed under the singular.
    if (word.size() > 3) {
        qsizetype singular = 0;
        for (const QString &ending : kEndings) {
            if (!lower.endsWith(ending))
                continue;
            const qsizetype k = find(keywordFieldForm(lower.chopped(ending.size())));
            if (k != 0 && (singular == 0 || k < singular))
                singular = k;
        }
        if (singular != 0) {
            word = m_entries[size_t(singular - 1)].text;
            key = keywordFieldForm(word);
        }
    }

    ++m_postings;
    const qsizetype known = find(key);
    if (known == 0) {
        m_entries.push_back(Entry { word, { Posting { document, count } } });
        m_byKey.insert(key, size());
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
    m_byKey.clear();
    m_postings = 0;
}

} // namespace qiv
