// Setting the allocator's pool count, where the C library offers a way.
#include "platform/allocator_pools.h"

#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace qiv::platform {

namespace {

constexpr int kPools = 2;

} // namespace

void limitAllocatorPools()
{
#if defined(__GLIBC__)
    (void)mallopt(M_ARENA_MAX, kPools);
#endif
}

} // namespace qiv::platform
