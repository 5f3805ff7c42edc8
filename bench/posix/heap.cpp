/*
 * Reports a block's size as the allocator's usable size, which can exceed the request.
 */
#include <malloc.h>

#include "bench/allocations.h"

namespace vendrel::bench {

std::size_t BlockSize(void* block) {
  return malloc_usable_size(block);
}

}  // namespace vendrel::bench
