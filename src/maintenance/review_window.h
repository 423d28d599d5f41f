// The document review window as the builders reach it: one question per document, answered OK, Skip or Skip All.
#pragma once

#include "database/document_review.h"

class QWidget;

namespace qiv::maintenance {

// Shows the review window (frmInfo) for the document of the request over
// the database it names (CreatePath), with the request's caption, and waits
// in a local event loop (windows::waitUntil) until the window answers. A
// window closed in any way without an answer answers Skip, and so does a
// wait that the program's end cuts short (the window is closed then).
class InfoReviewWindow : public DocumentReview {
public:
    ReviewAnswer reviewDocument(const ReviewRequest &request) override;
    // The same, the review window owned by `waiting`, the window whose job
    // waits for the answer: the window manager keeps an owned window above
    // its owner, so a click on the waiting window (which may stay on top of
    // the others) never buries the question it waits on. An owner deleted
    // meanwhile takes the review window with it, which answers Skip.
    ReviewAnswer reviewAbove(const ReviewRequest &request, QWidget *waiting);
};

// The one the program's builders are given:
//
//     hooks.review = maintenance::ReviewWindow();
//     mainMdl::AddDocumentToDatabase(db, path, topics, appState(), maintenance::ReviewWindow());
DocumentReview *ReviewWindow();

} // namespace qiv::maintenance
