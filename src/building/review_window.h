// The review window the building windows hand to their jobs, replaceable by tests.
#pragma once

#include "database/document_review.h"

#include <QPointer>
#include <QWidget>

#include <functional>

namespace qiv {

namespace building {

// The review a build or a submit waits on for each document while
// SkipAllInfo is false; null builds without asking (default records).
std::function<DocumentReview *()> &documentReview();

// The review a window's job waits on, kept above that window: the review
// window is owned by it, and once the answer is given the waiting window
// takes its place in front again (back in the topmost band when it was there).
// When the program ends while a review waits (program::End), the job's stop
// flag `stop` is raised: no one is left to answer the next document, and
// what the job already wrote stays as a stopped job leaves it.
class ReviewAbove final : public DocumentReview {
public:
    ReviewAbove(DocumentReview *review, QWidget *waiting, bool &stop);
    ReviewAnswer reviewDocument(const ReviewRequest &request) override;

private:
    DocumentReview *m_review;
    QPointer<QWidget> m_waiting;
    bool &m_stop;
};

} // namespace building
} // namespace qiv
