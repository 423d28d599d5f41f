// Making one pass of a fault step fail (a record read, a member open) while counting the passes.
#pragma once

#include "platform/fault_point.h"

#include <cstring>

namespace qiv::test {

// While one lives, the failAt-th pass of the step (faults::pass) fails, as an
// I/O error would; 0 fails none. It counts the step's passes either way, so a
// sound run tells how many there are to fail.
class FailingStep {
public:
    FailingStep(const char *step, int failAt)
        : m_step(step)
        , m_failAt(failAt)
    {
        faults::setHook([this](const char *step) { return std::strcmp(step, m_step) != 0 || ++m_seen != m_failAt; });
    }
    ~FailingStep() { faults::setHook({}); }
    FailingStep(const FailingStep &) = delete;
    FailingStep &operator=(const FailingStep &) = delete;

    int seen() const { return m_seen; }

private:
    const char *m_step;
    int m_failAt;
    int m_seen = 0;
};

} // namespace qiv::test
