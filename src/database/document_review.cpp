// The information records the review answers lead to.
#include "database/document_review.h"

#include "database/app_state.h"

namespace qiv::review {

namespace {

// A field set from a text is blank-padded when encoded; one never set keeps
// its zero characters, as the window's records did.
DocumentInfoRecord base(qint64 n, const QString &classification, const AppState &state)
{
    DocumentInfoRecord record;
    record.DocumentNumber = double(n);
    record.Classification = classification;
    record.Keywords = state.CurrentDocKeywords;
    return record;
}

} // namespace

// Any choice but Ok, Skip All included if it reaches here, builds the Skip record: classification
// "1", keywords only, and the date now only when state.UseTodayDate is set, else 0.
DocumentInfoRecord answerRecord(qint64 n, const ReviewAnswer &answer, const AppState &state, double now)
{
    if (answer.choice != ReviewAnswer::Choice::Ok) {
        DocumentInfoRecord record = base(n, QStringLiteral("1"), state);
        record.DocumentDate = state.UseTodayDate ? now : 0;
        return record;
    }
    // OK keeps what the window chose, its classification and date picker's value, then adds the
    // state's keyword counts and dates that Skip leaves out.
    DocumentInfoRecord record = base(n, answer.classification, state);
    record.DocumentDate = answer.documentDate;
    record.SourceId = answer.sourceId;
    record.CategoryId = answer.categoryId;
    record.KeywordCounts = state.CurrentDocKeywordCounts;
    record.Dates = state.CurrentDocDates;
    return record;
}

DocumentInfoRecord defaultRecord(qint64 n, const AppState &state, double date)
{
    DocumentInfoRecord record = base(n, QStringLiteral("1"), state);
    record.DocumentDate = date;
    record.KeywordCounts = state.CurrentDocKeywordCounts;
    record.Dates = state.CurrentDocDates;
    return record;
}

DocumentInfoRecord reviewedRecord(
    AppState &state, DocumentReview *review, const ReviewRequest &request, double now, double skipAllDate)
{
    const qint64 n = request.documentNumber;
    // Skip All chosen for an earlier document, or no window given, means nothing is shown and no
    // answer is awaited; the default record is dated now only when state.UseTodayDate is set.
    if (state.SkipAllInfo || !review)
        return defaultRecord(n, state, state.UseTodayDate ? now : 0);
    const ReviewAnswer answer = review->reviewDocument(request);
    if (answer.choice != ReviewAnswer::Choice::SkipAll)
        return answerRecord(n, answer, state, now);
    // Set before returning so every later call on the same state skips the window; this document's
    // own record takes skipAllDate (0 unless given) rather than now.
    state.SkipAllInfo = true;
    return defaultRecord(n, state, skipAllDate);
}

} // namespace qiv::review
