// How many memory pools the C library's allocator keeps for the program's threads.
#pragma once

namespace qiv::platform {

// Lets the program's threads share a few allocator pools instead of one
// each. A worker thread that prepares documents frees large blocks all the
// time; with a pool of its own, each such thread keeps tens of megabytes
// that no other thread can use, which a build pays for several times over
// in memory and gains nothing from in speed. Called by main before any
// thread starts.
void limitAllocatorPools();

} // namespace qiv::platform
