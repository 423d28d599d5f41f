// The test hook of the interruptible write steps.
#include "platform/fault_point.h"

#include <cerrno>

namespace qiv::faults {
namespace {

Hook &hook()
{
    static Hook theHook;
    return theHook;
}

} // namespace

void setHook(Hook newHook)
{
    hook() = std::move(newHook);
}

bool pass(const char *step)
{
    if (!hook() || hook()(step))
        return true;
    errno = EIO;
    return false;
}

} // namespace qiv::faults
