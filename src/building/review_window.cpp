// The building windows' review: the document information window, unless a test put another in its place.
#include "building/review_window.h"

#include "maintenance/review_window.h"

namespace qiv::building {

std::function<DocumentReview *()> &documentReview()
{
    static std::function<DocumentReview *()> review = maintenance::ReviewWindow;
    return review;
}

} // namespace qiv::building
