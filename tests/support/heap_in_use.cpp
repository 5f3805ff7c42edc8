// HeapInUse (tests/support/long_play.h) on each system.

#include "tests/support/long_play.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define VENDREL_SANITIZER_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define VENDREL_SANITIZER_HEAP 1
#endif
#endif

#if defined(_WIN32)
#include <windows.h>

#include <algorithm>
#include <vector>
#elif defined(VENDREL_SANITIZER_HEAP)
#include <cstddef>

// The sanitizers' runtime exports it; not every compiler ships the header that declares it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace vendrel {

#if defined(_WIN32)

namespace {

std::uint64_t BusyBytes(HANDLE heap) {
  std::uint64_t bytes = 0;
  if (!HeapLock(heap)) return 0;
  PROCESS_HEAP_ENTRY entry{};
  while (HeapWalk(heap, &entry)) {
    if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) bytes += entry.cbData;
  }
  HeapUnlock(heap);
  return bytes;
}

}  // namespace

// The module's library has a C++ runtime of its own, but every runtime in the process allocates from the heaps of
// Windows, which are walked here from outside all of them.
std::uint64_t HeapInUse() {
  std::vector<HANDLE> heaps(GetProcessHeaps(0, nullptr));
  // A heap made in between is left out.
  heaps.resize(std::min<std::size_t>(heaps.size(), GetProcessHeaps(static_cast<DWORD>(heaps.size()), heaps.data())));
  std::uint64_t bytes = 0;
  for (HANDLE heap : heaps) bytes += BusyBytes(heap);
  return bytes;
}

#elif defined(VENDREL_SANITIZER_HEAP)

// The sanitizer's allocator serves every malloc and operator new of the process.
std::uint64_t HeapInUse() {
  return __sanitizer_get_current_allocated_bytes();
}

#else

// A block above the C runtime's mapping threshold is mapped on its own and counted apart from the others. The
// threshold moves up as such blocks are freed, so a block of the same size may be either, depending on what the process
// did before: only both counts together say what is in use.
std::uint64_t HeapInUse() {
  const struct mallinfo2 heap = mallinfo2();
  return heap.uordblks + heap.hblkhd;
}

#endif

}  // namespace vendrel
