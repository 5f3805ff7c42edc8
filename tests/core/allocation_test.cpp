// Lookups that run on nearly every event must not allocate, and a download must neither be copied at every chunk nor
// take much more memory than its body.
// The sanitizers' allocation hooks count the allocations; a build without a sanitizer skips these tests.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/socklib/transfer_copy.h"
#include "core/strings.h"
#include "core/var.h"
#include "tests/support/loopback_server.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define VENDREL_COUNTS_ALLOCATIONS 1
// NOLINTNEXTLINE(bugprone-reserved-identifier): the sanitizers' own entry point.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, std::size_t),
                                                         void (*free_hook)(const volatile void*));
// NOLINTNEXTLINE(bugprone-reserved-identifier): likewise.
extern "C" std::size_t __sanitizer_get_allocated_size(const volatile void* block);
#endif

namespace vendrel {
namespace {

/// Counts the allocations that this thread makes while it lives, and the most bytes that it has held beyond what it
/// held at the start.
class AllocationCount {
 public:
  AllocationCount() {
#ifdef VENDREL_COUNTS_ALLOCATIONS
    static const bool installed = __sanitizer_install_malloc_and_free_hooks(&OnMalloc, &OnFree) != 0;
    if (!installed) return;
    available_ = true;
    count_ = 0;
    held_ = 0;
    peak_ = 0;
    counting_ = true;
#endif
  }
  ~AllocationCount() { counting_ = false; }
  AllocationCount(const AllocationCount&) = delete;
  AllocationCount& operator=(const AllocationCount&) = delete;

  bool Available() const { return available_; }
  int Count() const { return count_; }
  std::int64_t PeakBytes() const { return peak_; }

 private:
  static void OnMalloc(const volatile void*, std::size_t size) {
    if (!counting_) return;
    ++count_;
    held_ += static_cast<std::int64_t>(size);
    peak_ = std::max(peak_, held_);
  }
  static void OnFree([[maybe_unused]] const volatile void* block) {
#ifdef VENDREL_COUNTS_ALLOCATIONS
    if (counting_ && block) held_ -= static_cast<std::int64_t>(__sanitizer_get_allocated_size(block));
#endif
  }

  bool available_ = false;
  static thread_local bool counting_;
  static thread_local int count_;
  static thread_local std::int64_t held_;
  static thread_local std::int64_t peak_;
};

thread_local bool AllocationCount::counting_ = false;
thread_local int AllocationCount::count_ = 0;
thread_local std::int64_t AllocationCount::held_ = 0;
thread_local std::int64_t AllocationCount::peak_ = 0;

#define SKIP_WITHOUT_COUNTING(count) \
  if (!(count).Available()) GTEST_SKIP() << "allocations are counted in sanitizer builds only"

TEST(AllocationTest, LookingUpChildrenAllocatesNothing) {
  const std::string long_name(200, 'n');
  CQMVar tree = VarMap({{"params", VarMap({{long_name, 1}, {"x", 2}})}, {"list", VarList({1, 2, 3})}});
  static_cast<void>(tree.FindChild("list").GetChildName(0));  // The index of names is made at the first walk.

  const AllocationCount count;
  SKIP_WITHOUT_COUNTING(count);
  int found = 0;
  for (int i = 0; i < 100; ++i) {
    found += tree.FindChild("params").FindChild(long_name.c_str()).GetInt();
    found += tree.FindChild("missing").FindChild("deeper").GetInt();
    found += tree.FindChild("list").FindChildAt(2).GetInt();
    found += tree.FindChild("list").HasChild("1") ? 1 : 0;
    found += tree.FindChild("list").GetChildName(1)[0] == '1' ? 1 : 0;
  }
  EXPECT_EQ(found, 100 * (1 + 3 + 1 + 1));
  EXPECT_EQ(count.Count(), 0);
}

TEST(AllocationTest, MatchingWildcardsAllocatesNothing) {
  const std::string text = std::string(5000, 'a') + "b";
  const std::string pattern = "*a*a*a*.*a*c";
  const AllocationCount count;
  SKIP_WITHOUT_COUNTING(count);
  EXPECT_FALSE(WildcardMatch(pattern, text));
  EXPECT_TRUE(WildcardMatch("*a*a*a*.*a*b", text));
  EXPECT_TRUE(WildcardMatch("button_*", "button_ok"));
  EXPECT_EQ(count.Count(), 0);
}

TEST(AllocationTest, TheMemorySinkGrowsGeometrically) {
  constexpr int kChunks = 4096;
  const std::string chunk(1024, 'x');
  socklib::memory_transfer_copy sink;
  const AllocationCount count;
  SKIP_WITHOUT_COUNTING(count);
  for (int i = 0; i < kChunks; ++i) sink.write(chunk, std::int64_t{i} * 1024);
  EXPECT_LT(count.Count(), 40);
  EXPECT_EQ(sink.take().size(), std::size_t{kChunks} * 1024);
}

TEST(AllocationTest, ADownloadHoldsLittleMoreThanItsBody) {
  constexpr std::int64_t kSize = (std::int64_t{8} << 20) + 1024;
  const LoopbackServer server(LoopbackServer::Ok(std::string(kSize, 'x')));
  socklib::file_transfer transfer;
  const AllocationCount count;
  SKIP_WITHOUT_COUNTING(count);
  EXPECT_EQ(std::ssize(transfer.download_memory(server.Url())), kSize);
  EXPECT_LT(count.PeakBytes(), kSize + kSize / 8);
}

}  // namespace
}  // namespace vendrel
