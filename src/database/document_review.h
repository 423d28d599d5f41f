// The per-document review that a build or an add waits for, and the information record each answer leads to.
#pragma once

#include "database/document_info_record.h"

#include <QString>

namespace qiv {

struct AppState;

struct ReviewRequest {
    QString databasePath; // CreatePath: the database whose categories and sources the window offers
    qint64 documentNumber = 0;
    QString documentPath;
    QString caption; // "Document Info: " followed by the document's path
};

struct ReviewAnswer {
    // A window closed by its title bar answers Skip, as its Escape key does.
    enum class Choice { Ok, Skip, SkipAll };
    Choice choice = Choice::Skip;
    // What OK chose; Skip and Skip All carry nothing else.
    double sourceId = 0;
    double categoryId = 0;
    QString classification = QStringLiteral("1");
    double documentDate = 0; // the date picker's value
};

// The review window (frmInfo) as builders reach it. The window shows the
// document's keywords, counts and dates from the state's CurrentDoc members,
// may tick its "today" box (state.UseTodayDate, which outlives it) and may
// add categories or sources to the database; it writes no information
// record: the caller writes record n for every answer, so that the record of
// document n is always record n.
class DocumentReview {
public:
    virtual ~DocumentReview() = default;
    // Shows the window and waits (processing events) until it answers.
    virtual ReviewAnswer reviewDocument(const ReviewRequest &request) = 0;
};

namespace review {

// The record OK or Skip writes for document n: OK with the chosen source,
// category, classification and date and the keywords, counts and dates;
// Skip with the keywords only, classification "1" and the date now when
// state.UseTodayDate is set (else 0).
DocumentInfoRecord answerRecord(qint64 n, const ReviewAnswer &answer, const AppState &state, double now);

// The record a builder writes itself when no window is shown (Skip All):
// keywords, counts and dates, classification "1", no source or category,
// the given date (0 for none).
DocumentInfoRecord defaultRecord(qint64 n, const AppState &state, double date);

// The record of the document under review, as every builder takes it: the
// window's answer while state.SkipAllInfo is false and a window is given;
// otherwise the default record, dated now when state.UseTodayDate is set.
// Skip All, chosen for this document, sets state.SkipAllInfo and gives the
// default record dated skipAllDate.
DocumentInfoRecord reviewedRecord(
    AppState &state, DocumentReview *review, const ReviewRequest &request, double now, double skipAllDate = 0);

} // namespace review
} // namespace qiv
