// The building windows' review: the document information window, unless a test put another in its place.
#include "building/review_window.h"

namespace qiv::building {

std::function<DocumentReview *()> &documentReview()
{
    // MERGE: the document information window, once it is here.
    static std::function<DocumentReview *()> review = [] { return static_cast<DocumentReview *>(nullptr); };
    return review;
}

} // namespace qiv::building
