// Shared keywords of two documents and the database documents that hold them.
#include "connections/document_connections.h"

#include "database/database_files.h"
#include "database/opened_database.h"
#include "database/document_text.h"
#include "database/path_record.h"
#include "database/word_document_text.h"
#include "database/word_lookup.h"
#include "platform/vb.h"
#include "text_engine/keyword_extraction.h"
#include "text_engine/list_strings.h"
#include "text_engine/string_helpers.h"

namespace qiv {

namespace {
// Only the first shared keywords are looked up in the database.
constexpr qsizetype kKeywordsLookedUp = 6;
} // namespace

namespace connections {

Result<QString> ConnectionDocumentText(const QString &path, const KeepWaiting &keepWaiting)
{
    const QString extension = mdlStrings::GetExtension(path);
    // An unknown extension gives an empty text with an Ok status, not a failure.
    if (extension == u"txt")
        return mainMdl::ReadTextDocument(path);
    if (extension == u"doc")
        return mdlDocuments::ReadWordDocumentText(path, keepWaiting);
    if (extension == u"htm" || extension == u"html") {
        const Result<QString> markup = mainMdl::ReadTextDocument(path);
        if (!markup)
            return markup;
        return mdlStrings::HtmlToText(markup.value());
    }
    return QString();
}

QString KeywordListWords(const QString &keywordList)
{
    QString words;
    // Example: "|cat;3|dog;2|" splits into "", "cat;3", "dog;2", "" and gives "|cat|dog||". Only
    // the text before the first ";" is kept.
    for (const QString &entry : vb::Split(keywordList, u"|"))
        words += entry.section(u';', 0, 0) + u'|';
    return words;
}

QString SharedDocumentKeywords(const QString &keywordList1, const QString &keywordList2)
{
    QString shared = mdlStrings::CleanListItems(KeywordListWords(keywordList1) + KeywordListWords(keywordList2));
    // Repeated until no "||" is left, since a single pass over "|||" leaves "||".
    while (shared.contains(QStringLiteral("||")))
        shared.replace(QStringLiteral("||"), QStringLiteral("|"));
    return shared.isEmpty() ? QStringLiteral("|") : shared;
}

QStringList ConnectingLines(const QString &documents)
{
    const QStringList paths = vb::Split(documents, u"|");
    // One document comes with the empty entry after it; two with it as third.
    return paths.size() - 1 < 2 ? paths : paths.mid(0, 3);
}

Result<QStringList> DocumentPaths(const QString &db)
{
    QStringList paths;
    if (db.isEmpty())
        return paths;
    const OpenedDatabase database(db);
    Result<RecordFile> opened = database.read(dbfiles::Member::Pth);
    if (!opened)
        return opened.status();
    RecordFile &pth = opened.value();
    // Returning true lets the scan go on, so a record that will not decode is skipped rather than
    // ending the scan.
    const Status scanned = pth.scan(1, [&](qint64, QByteArrayView bytes) {
        PathRecord record;
        if (!record.decodeFrom(bytes))
            return true;
        // A record never written (characters of code 0) or blanked names no document.
        const QString path = vb::Trim(record.Path.remove(QChar(0)));
        if (!path.isEmpty())
            paths.append(path);
        return true;
    });
    if (!scanned)
        return scanned;
    return paths;
}

} // namespace connections

// The database path and block list are copied here, so later changes to the state do not reach a
// running job.
DocumentConnectionJob::DocumentConnectionJob(const QString &document1, const QString &document2, const AppState &state)
    : m_document1(document1)
    , m_document2(document2)
    , m_db(state.LoadedDatabasePath)
    , m_blackList(state.BlackListWords)
{
}

bool DocumentConnectionJob::step()
{
    // Once stopped, once a lookup has failed, or once a document could not be read, every later
    // step returns false at once.
    if (m_stopped || !m_status || !m_unread)
        return false;
    // Both documents are needed: without one's words there is no connection.
    const auto keywordsOf = [this](const QString &document, QString &keywords) {
        const Result<QString> text = connections::ConnectionDocumentText(document, m_keepWaiting);
        if (!text) {
            m_unread = text.status();
            m_unreadDocument = document;
            return false;
        }
        keywords = mdlStrings::ExtractKeywords(text.value(), m_blackList);
        return true;
    };
    if (m_stage == 0) {
        if (!keywordsOf(m_document1, m_keywords1))
            return false;
    } else if (m_stage == 1) {
        if (!keywordsOf(m_document2, m_keywords2))
            return false;
        m_shared = connections::SharedDocumentKeywords(m_keywords1, m_keywords2);
        const QStringList entries = vb::Split(m_shared, u"|");
        // Index 0 is the empty entry before the leading "|". Empty entries among the first six are
        // skipped, so fewer than six words may be looked up; "|a|b|" gives the lookups a and b.
        for (qsizetype i = 1; i <= kKeywordsLookedUp && i < entries.size(); ++i)
            if (!entries[i].isEmpty())
                m_lookups.append(entries[i]);
    } else {
        const qsizetype k = m_stage - 2;
        if (k >= m_lookups.size())
            return false;
        const QString documents = mdlStrings::GetWordDocuments(m_db, m_lookups[k], -1, -1, 0, 0, &m_status);
        // A failed lookup clears the lines gathered so far, so a partial list is never left as the
        // answer.
        if (!m_status) {
            m_lines.clear();
            return false;
        }
        m_lines += connections::ConnectingLines(documents);
    }
    ++m_stage;
    // After stage 1 with no lookups, m_stage is 2 and 0 < 0 fails, so the job ends with shared set
    // and no lines. With three lookups the job ends after stage 4.
    return !m_stopped && (m_stage < 2 || m_stage - 2 < m_lookups.size());
}

} // namespace qiv
