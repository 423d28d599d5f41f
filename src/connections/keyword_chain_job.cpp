// The keyword chain of two words, one document's keyword list per step.
#include "connections/keyword_chain_job.h"

#include "database/database_files.h"
#include "database/filtered_chain.h"
#include "database/related_keywords.h"
#include "database/search_filter.h"
#include "platform/vb.h"
#include "text_engine/list_strings.h"

namespace qiv {

QString KeywordChainJob::Side::list() const
{
    QString text;
    for (const QString &item : items)
        text += item + u'|';
    return text;
}

KeywordChainJob::KeywordChainJob(const QString &first, const QString &second, const AppState &state)
    : m_firstWord(first)
    , m_secondWord(second)
    , m_dnf(QString(), dbfiles::recordLength(dbfiles::Member::Dnf))
{
    const QString &db = state.LoadedDatabasePath;
    if (db.isEmpty())
        return;
    const SearchFilter filter = searchFilterOf(state);
    // Both lookups and the keyword lists they lead to are of one opening:
    // never the documents of one database and the lists of another.
    LookupFiles files(db);
    m_status = files.open();
    if (m_status) {
        Result<QList<WordHit>> hits = lookupWordHits(files, first, filter, -1);
        m_status = hits.status();
        if (hits)
            m_first.hits = std::move(hits).value();
    }
    if (m_status) {
        Result<QList<WordHit>> hits = lookupWordHits(files, second, filter, -1);
        m_status = hits.status();
        if (hits)
            m_second.hits = std::move(hits).value();
    }
    // The lists are read step by step from this file, opened with the lock
    // held; the lock goes with the other files.
    if (m_status)
        m_dnf = std::move(files.dnf);
    if (!m_status) {
        m_first.hits.clear();
        m_second.hits.clear();
    }
}

bool KeywordChainJob::step()
{
    if (m_stopped || !m_status || m_read >= documentCount())
        return false;
    const bool firstSide = m_read < m_first.hits.size();
    Side &side = firstSide ? m_first : m_second;
    const WordHit &hit = side.hits[firstSide ? m_read : m_read - m_first.hits.size()];
    const QByteArrayView record = m_dnf.fetch(hit.documentNumber);
    if (record.isEmpty() && !m_dnf.readStatus()) {
        m_status = m_dnf.readStatus();
        m_first.items.clear();
        m_second.items.clear();
        return false;
    }
    // The stored list ends with "|"; a list cut short by its field still ends its last item.
    const QStringList pieces = vb::Split(storedKeywordsOf(record) + u'|', u"|");
    for (qsizetype i = 0; i + 1 < pieces.size(); ++i) {
        // An empty item is no keyword: counted, it would link any two words.
        if (pieces[i].isEmpty() || side.seen.contains(pieces[i]))
            continue;
        side.seen.insert(pieces[i]);
        side.items.append(pieces[i]);
    }
    ++m_read;
    if (m_progress)
        m_progress(m_read, documentCount());
    return !m_stopped && m_read < documentCount();
}

QString KeywordChainJob::run()
{
    while (step()) { }
    return chainText();
}

QString KeywordChainJob::sharedKeywords() const
{
    return mdlStrings::CommonListItems(m_first.list(), m_second.list());
}

QString KeywordChainJob::chainText() const
{
    QString shared = sharedKeywords();
    shared.replace(u'|', u',');
    return m_firstWord + QStringLiteral("-->") + shared + QStringLiteral("<--") + m_secondWord;
}

} // namespace qiv
