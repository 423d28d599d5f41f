// The review window the building windows hand to their jobs, replaceable by tests.
#pragma once

#include <functional>

namespace qiv {

class DocumentReview;

namespace building {

// The review a build or a submit waits on for each document while
// SkipAllInfo is false; null builds without asking (default records).
std::function<DocumentReview *()> &documentReview();

} // namespace building
} // namespace qiv
