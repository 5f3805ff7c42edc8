#include <malloc.h>

#include "bench/allocations.h"

namespace vendrel::bench {

std::uint64_t HeapInUse() {
  return mallinfo2().uordblks;
}

std::size_t BlockSize(void* block) {
  return malloc_usable_size(block);
}

}  // namespace vendrel::bench
