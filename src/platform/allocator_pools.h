// How many memory pools the C library's allocator keeps for the program's threads.
#pragma once

namespace qiv::platform {

// One allocator pool per core (two at least). A pool is locked while a
// thread allocates from it: the threads that prepare a build's documents
// allocate all the time, and with fewer pools than threads they spent a
// quarter of the build waiting for each other. The C library's own default,
// eight pools per core, only keeps more freed memory that no other thread
// can use. Called by main before any thread starts.
void limitAllocatorPools();

} // namespace qiv::platform
