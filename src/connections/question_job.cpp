// Putting a question to the documents that hold its keyword, one document per step.
#include "connections/question_job.h"

#include "database/document_kind.h"
#include "database/document_text.h"
#include "database/search_filter.h"
#include "database/word_document_text.h"
#include "database/word_lookup.h"
#include "platform/vb.h"
#include "text_engine/string_helpers.h"

namespace qiv {

namespace Queries {

// Web addresses are checked first; they, like pictures and sounds, give an empty text that
// succeeds, so such a document never answers and is never listed as unread.
Result<QString> QuestionDocumentText(const QString &path, const KeepWaiting &keepWaiting)
{
    if (mainMdl::IsWebAddress(path))
        return QString();
    if (mainMdl::IsTextFileKind(path))
        return mainMdl::ReadTextDocument(path);
    if (mdlStrings::GetExtension(path) == u"doc")
        return mdlDocuments::ReadWordDocumentText(path, keepWaiting);
    // Read as text, a picture or a sound file gives only noise.
    return QString();
}

} // namespace Queries

// An empty database path or keyword leaves the path list empty, so the first step returns false; a
// failed lookup also leaves its reason in m_status.
QuestionJob::QuestionJob(const QString &keyword, QuestionKind kind, const AppState &state)
    : m_keyword(vb::Trim(vb::LCase(keyword)))
    , m_kind(kind)
{
    if (state.LoadedDatabasePath.isEmpty() || m_keyword.isEmpty())
        return;
    for (const WordHit &hit : lookupWordHits(state.LoadedDatabasePath, m_keyword, SearchFilter {}, -1, &m_status))
        m_paths.append(hit.path);
}

bool QuestionJob::step()
{
    // After an answer, a stop or the last path, further calls read nothing.
    if (m_stopped || answered() || m_next >= m_paths.size())
        return false;
    const QString &path = m_paths[m_next++];
    const Result<QString> read = Queries::QuestionDocumentText(path, m_keepWaiting);
    // A read cancelled through keepWaiting is not listed as unread; any other failure is, and the
    // job moves on to the next document.
    if (!read) {
        if (read.status().code() != Status::Code::Cancelled)
            m_unread.append(mainMdl::UnreadDocumentLine(path, read.status()));
        return !m_stopped && m_next < m_paths.size();
    }
    const QString &text = read.value();
    const qint64 n = Queries::Answer(m_kind, text, m_keyword);
    // Sentence numbers start at 1, so 0 means this document has no answer; the first positive
    // number ends the job by returning false.
    if (n > 0) {
        m_sentence = n;
        m_answerPath = path;
        m_answer = Queries::AnswerPassage(path, text, n);
        return false;
    }
    return !m_stopped && m_next < m_paths.size();
}

} // namespace qiv
