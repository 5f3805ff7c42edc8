#pragma once

#include <cstddef>
#include <cstdint>

namespace vendrel::bench {

/// How often this program has called operator new; on Linux the module's library included.
std::uint64_t AllocationCount();

#ifdef _WIN32
/// The bytes of memory that the process has committed for itself alone: every heap, the large blocks that Wine's walk
/// over a heap leaves out among them, and every thread's stack.
std::uint64_t PrivateBytes();
#endif

/// The usable size of a block that malloc returned.
std::size_t BlockSize(void* block);

/// The most bytes that operator new had handed out at any one time since the last call; it starts again from what is
/// out now.
std::uint64_t TakePeakAllocated();

}  // namespace vendrel::bench
