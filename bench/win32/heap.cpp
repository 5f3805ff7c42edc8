#include <malloc.h>
#include <windows.h>

#include <algorithm>
#include <vector>

#include "bench/allocations.h"

namespace vendrel::bench {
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

// From the map of the address space, which Wine keeps exactly: it leaves the private bytes of the process's memory
// counters at 0.
std::uint64_t PrivateBytes() {
  std::uint64_t bytes = 0;
  MEMORY_BASIC_INFORMATION region{};
  for (const char* address = nullptr; VirtualQuery(address, &region, sizeof region) == sizeof region;
       address = static_cast<const char*>(region.BaseAddress) + region.RegionSize) {
    if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE) bytes += region.RegionSize;
  }
  return bytes;
}

std::size_t BlockSize(void* block) {
  return _msize(block);
}

}  // namespace vendrel::bench
