// Reading the word file into the keyword panel's two lists.
#include "search/keyword_fill.h"

#include "database/coding.h"
#include "database/database_files.h"
#include "database/member_identity.h"
#include "database/opened_database.h"
#include "database/word_format.h"
#include "platform/vb.h"

#include <optional>

using namespace Qt::StringLiterals;

namespace qiv::search {

QString PanelKeyword(const QString &word)
{
    QString w = vb::Trim(word);
    for (const QString &part : { u"@"_s, u"#"_s, u"^"_s, u"&"_s, u"*"_s, u"("_s, u")"_s, u"["_s, u"]"_s, u"{"_s, u"}"_s,
             u"!"_s, u"$"_s, u"'"_s, u";"_s, u"."_s, u","_s, u"/"_s, u"<"_s, u">"_s, u"--"_s, u"\t"_s, u"--"_s })
        w.remove(part);
    return w;
}

PanelList PanelListOf(const QString &panelKeyword)
{
    if (panelKeyword.size() <= 1)
        return PanelList::None;
    return panelKeyword == vb::LCase(panelKeyword) ? PanelList::Keywords : PanelList::Names;
}

KeywordFillJob::KeywordFillJob(const QString &db, qint64 lastRecordRead, const DatabaseIdentity &listed)
    : m_words(QString(), dbfiles::recordLength(dbfiles::Member::Wrd))
    , m_last(lastRecordRead < 0 ? 0 : lastRecordRead)
{
    if (db.isEmpty())
        return;
    // No database is an empty list; one whose file cannot be looked at is an error.
    const Result<dbfiles::FileIdentity> dta = dbfiles::lookAt(db);
    if (!dta) {
        m_status = dta.status();
        return;
    }
    if (!dta.value().regular)
        return;
    std::optional<OpenedDatabase> database;
    if (m_last > 0)
        database.emplace(db, listed);
    else
        database.emplace(db);
    const OpenedDatabase &opened = *database;
    Result<RecordFile> words = opened.read(dbfiles::Member::Wrd, OpenedDatabase::Missing::NotFound);
    m_open = words.isOk();
    if (m_open) {
        m_words = std::move(words).value();
        m_identity = opened.identity();
    }
    // No word file is an empty list; one that cannot be opened is an error.
    if (!m_open && words.status().code() != Status::Code::NotFound)
        m_status = words.status();
    else if (!m_open)
        m_identity = opened.identity();
    // Records are read in order: many at a time.
    m_words.setReadAhead(4096);
}

bool KeywordFillJob::step(QString *word, PanelList *list)
{
    if (!m_open || !m_words.contains(m_last + 1))
        return false;
    const QByteArrayView record = m_words.fetch(m_last + 1);
    if (!m_words.readStatus()) {
        m_status = m_words.readStatus();
        m_open = false;
        return false;
    }
    ++m_last;
    QString stored;
    if (!coding::getTrimmedText(record, word_format::kWord, word_format::kWordWidth, &stored))
        stored.clear();
    *word = PanelKeyword(stored);
    *list = PanelListOf(*word);
    return true;
}

} // namespace qiv::search
