// The building windows' review: the document information window, unless a test put another in its place.
#include "building/review_window.h"

#include "maintenance/review_window.h"
#include "shell/program_end.h"
#include "shell/window_registry.h"

namespace qiv::building {

// Returns the one function kept for the program's life by reference, so assigning through it
// changes the review every later caller gets.
std::function<DocumentReview *()> &documentReview()
{
    static std::function<DocumentReview *()> review = maintenance::ReviewWindow;
    return review;
}

ReviewAbove::ReviewAbove(DocumentReview *review, QWidget *waiting, bool &stop)
    : m_review(review)
    , m_waiting(waiting)
    , m_stop(stop)
{
}

ReviewAnswer ReviewAbove::reviewDocument(const ReviewRequest &request)
{
    // Read before the review runs, so the waiting window can be put back in the topmost band once
    // the answer is given.
    const bool onTop = m_waiting && m_waiting->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    auto *window = dynamic_cast<maintenance::InfoReviewWindow *>(m_review);
    const ReviewAnswer answer = window ? window->reviewAbove(request, m_waiting) : m_review->reviewDocument(request);
    // When the program is ending, the answer is still returned, but the waiting window is not
    // raised again.
    if (program::ending()) {
        m_stop = true;
        return answer;
    }
    if (m_waiting) {
        if (onTop)
            windows::makeTopmost(m_waiting);
        m_waiting->raise();
    }
    return answer;
}

} // namespace qiv::building
