// Counts every operator new of the program, and the bytes it hands out. The program exports these operators, so that
// on Linux the module's library, which it loads at run time, binds to them too.

#include "bench/allocations.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace vendrel::bench {
namespace {

std::atomic<std::uint64_t> allocations{0};
std::atomic<std::uint64_t> allocated_bytes{0};
std::atomic<std::uint64_t> peak_bytes{0};

void* Allocate(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  void* block = std::malloc(size ? size : 1);
  if (!block) throw std::bad_alloc();
  const std::uint64_t now = allocated_bytes.fetch_add(BlockSize(block), std::memory_order_relaxed) + BlockSize(block);
  for (std::uint64_t peak = peak_bytes.load(std::memory_order_relaxed);
       now > peak && !peak_bytes.compare_exchange_weak(peak, now, std::memory_order_relaxed);) {
  }
  return block;
}

void Free(void* block) {
  if (!block) return;
  allocated_bytes.fetch_sub(BlockSize(block), std::memory_order_relaxed);
  std::free(block);
}

}  // namespace

std::uint64_t AllocationCount() {
  return allocations.load(std::memory_order_relaxed);
}

std::uint64_t TakePeakAllocated() {
  return peak_bytes.exchange(allocated_bytes.load(std::memory_order_relaxed), std::memory_order_relaxed);
}

}  // namespace vendrel::bench

void* operator new(std::size_t size) {
  return vendrel::bench::Allocate(size);
}
void* operator new[](std::size_t size) {
  return vendrel::bench::Allocate(size);
}
void operator delete(void* block) noexcept {
  vendrel::bench::Free(block);
}
void operator delete[](void* block) noexcept {
  vendrel::bench::Free(block);
}
void operator delete(void* block, std::size_t) noexcept {
  vendrel::bench::Free(block);
}
void operator delete[](void* block, std::size_t) noexcept {
  vendrel::bench::Free(block);
}
