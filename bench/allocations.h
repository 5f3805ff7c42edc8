#pragma once

#include <cstdint>

namespace vendrel::bench {

/// How often this process, the module's library included, has called operator new.
std::uint64_t AllocationCount();

/// The bytes that the process's heap has handed out and not taken back.
std::uint64_t HeapInUse();

/// The most bytes that operator new had handed out at any one time since the last call; it starts again from what is
/// out now.
std::uint64_t TakePeakAllocated();

}  // namespace vendrel::bench
