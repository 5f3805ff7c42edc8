#include <malloc.h>
#include <windows.h>

#include "bench/allocations.h"

namespace vendrel::bench {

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
