// Appending the documents of a submit one at a time and noting those that could not be appended.
#include "building/submit_documents.h"

#include "database/add_document.h"
#include "database/app_state.h"
#include "database/document_checks.h"
#include "platform/vb.h"

namespace qiv {

SubmitDocuments::SubmitDocuments(
    AppState &state, QString db, QStringList documents, DocumentReview *review, KeepWaiting keepWaiting)
    : m_state(state)
    , m_db(std::move(db))
    , m_documents(std::move(documents))
    , m_review(review)
    , m_keepWaiting(std::move(keepWaiting))
{
}

bool SubmitDocuments::step()
{
    if (!hasNext())
        return false;
    const QString &path = m_documents[m_next];
    QString noText;
    // Starts as Document, so only an add that reports Database stops the submit; any other failure
    // is noted and the next document follows.
    mainMdl::AddFailure failedOn = mainMdl::AddFailure::Document;
    const Status added
        = mainMdl::AddDocumentToDatabase(m_db, path, true, m_state, m_review, m_keepWaiting, &noText, &failedOn);
    // Counted before the outcome is looked at, so a stop leaves m_next one past the document that
    // met it, and notReached steps back one to include that document.
    ++m_next;
    if (!added) {
        if (failedOn == mainMdl::AddFailure::Database)
            m_stoppedBy = added;
        else
            m_failures.append({ path, added.message() });
        return true;
    }
    ++m_appended;
    // A document without text is noted only as such, never also as cut.
    if (!noText.isEmpty())
        m_named.withoutText(path, noText);
    else if (const QString why = documentchecks::cutReason(path); !why.isEmpty())
        m_named.cut(path, why);
    return true;
}

QStringList SubmitDocuments::notReached() const
{
    return m_stoppedBy ? QStringList() : m_documents.mid(m_next - 1);
}

qint64 submitScale(qint64 count)
{
    // Example: 50000 documents give scale 1000, so 25000 done shows as 25 on the bar; 32000 or
    // fewer keep scale 1.
    return count > 32000 ? 1000 : 1;
}

qint64 onScale(qint64 value, qint64 scale)
{
    return vb::CLng(double(value) / double(scale));
}

} // namespace qiv
