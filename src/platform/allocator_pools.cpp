// Setting the allocator's pool count, where the C library offers a way.
#include "platform/allocator_pools.h"

#include <algorithm>
#include <thread>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace qiv::platform {

void limitAllocatorPools()
{
#if defined(__GLIBC__)
    const int cores = int(std::thread::hardware_concurrency());
    (void)mallopt(M_ARENA_MAX, std::max(2, cores));
#endif
}

} // namespace qiv::platform
