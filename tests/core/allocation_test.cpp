// Lookups that run on nearly every event must not allocate, and a download must neither be copied at every chunk nor
// take much more memory than its body.
// The sanitizers' allocation hooks count the allocations; a build without a sanitizer skips these tests.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <thread>

#include "core/exception_barrier.h"
#include "core/log_text.h"
#include "core/png_decoder.h"
#include "core/socklib/transfer_copy.h"
#include "core/strings.h"
#include "core/url_download_thread.h"
#include "core/var.h"
#include "host/inert_host.h"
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

/// Which threads an `AllocationCount` watches.
enum class Threads { This, All };

/// Counts the allocations that this thread makes while it lives, and the most bytes that it has held beyond what it
/// held at the start. Over all threads it measures only the bytes held: those of every thread but the ones that left.
class AllocationCount {
 public:
  explicit AllocationCount([[maybe_unused]] Threads threads = Threads::This) {
#ifdef VENDREL_COUNTS_ALLOCATIONS
    static const bool installed = __sanitizer_install_malloc_and_free_hooks(&OnMalloc, &OnFree) != 0;
    if (!installed) return;
    available_ = true;
    all_threads_ = threads == Threads::All;
    count_ = 0;
    held_ = 0;
    peak_ = 0;
    all_held_ = 0;
    all_peak_ = 0;
    if (all_threads_) {
      counting_all_ = true;
    } else {
      counting_ = true;
    }
#endif
  }
  ~AllocationCount() {
    counting_ = false;
    counting_all_ = false;
  }
  AllocationCount(const AllocationCount&) = delete;
  AllocationCount& operator=(const AllocationCount&) = delete;

  /// From now on this thread's allocations and releases are left out of the count over all threads.
  static void Leave() { left_ = true; }

  bool Available() const { return available_; }
  int Count() const { return count_; }
  std::int64_t PeakBytes() const { return all_threads_ ? all_peak_.load() : peak_; }

 private:
  static void OnMalloc(const volatile void*, std::size_t size) {
    const auto bytes = static_cast<std::int64_t>(size);
    if (counting_) {
      ++count_;
      held_ += bytes;
      peak_ = std::max(peak_, held_);
    }
    if (counting_all_ && !left_) {
      const std::int64_t held = all_held_ += bytes;
      std::int64_t peak = all_peak_;
      while (peak < held && !all_peak_.compare_exchange_weak(peak, held)) continue;
    }
  }
  static void OnFree([[maybe_unused]] const volatile void* block) {
#ifdef VENDREL_COUNTS_ALLOCATIONS
    if (!block || !(counting_ || (counting_all_ && !left_))) return;
    const auto bytes = static_cast<std::int64_t>(__sanitizer_get_allocated_size(block));
    if (counting_) held_ -= bytes;
    if (counting_all_ && !left_) all_held_ -= bytes;
#endif
  }

  bool available_ = false;
  bool all_threads_ = false;
  static thread_local bool counting_;
  static thread_local int count_;
  static thread_local std::int64_t held_;
  static thread_local std::int64_t peak_;
  static thread_local bool left_;
  static std::atomic<bool> counting_all_;
  static std::atomic<std::int64_t> all_held_;
  static std::atomic<std::int64_t> all_peak_;
};

thread_local bool AllocationCount::counting_ = false;
thread_local int AllocationCount::count_ = 0;
thread_local std::int64_t AllocationCount::held_ = 0;
thread_local std::int64_t AllocationCount::peak_ = 0;
thread_local bool AllocationCount::left_ = false;
std::atomic<bool> AllocationCount::counting_all_ = false;
std::atomic<std::int64_t> AllocationCount::all_held_ = 0;
std::atomic<std::int64_t> AllocationCount::all_peak_ = 0;

#define SKIP_WITHOUT_COUNTING(count) \
  if (!(count).Available()) GTEST_SKIP() << "allocations are counted in sanitizer builds only"

TEST(AllocationTest, LookingUpChildrenAllocatesNothing) {
  const std::string long_name(200, 'n');
  CQMVar tree = VarMap({{"params", VarMap({{long_name, 1}, {"x", 2}})}, {"list", VarList({1, 2, 3})}});
  static_cast<void>(tree.FindChild("list").GetChildName(0));  // The index of names is made at the first walk.
  static_cast<void>(tree.FindChild("missing"));               // The empty value is made at its first use.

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

TEST(AllocationTest, ALogLineForWhenMemoryHasRunOutAllocatesNothing) {
  const std::string text = std::string(300, '\r') + "password=x \xC3\" ftp://u:p@h/ \xE2\x80\xA8";
  std::array<char, 512> line{};
  CHostEngine engine(&InertEngine());
  const AllocationCount count;
  SKIP_WITHOUT_COUNTING(count);
  LoggableText(text, line);
  LogException(engine, "OnText", text.c_str());
  EXPECT_EQ(count.Count(), 0);
  EXPECT_EQ(std::string_view(line.data()).substr(0, 4), "\\r\\r");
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

TEST(AllocationTest, TheDownloadThreadHoldsLittleMoreThanItsBody) {
  // Past the length that is believed at once, so that the block grows before it takes the announced size.
  constexpr std::int64_t kSize = (std::int64_t{24} << 20) + 1024;
  const LoopbackServer::Reply reply = LoopbackServer::Ok(std::string(kSize, 'x'));
  const LoopbackServer server([&reply](const LoopbackServer::Request&) {
    AllocationCount::Leave();  // The server's copy of the answer is no part of the download.
    return reply;
  });
  const AllocationCount count(Threads::All);
  SKIP_WITHOUT_COUNTING(count);
  const CUrlDownloadThread download(server.Url(), kSize);
  while (download.GetStatus() == DownloadStatus::Running) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_EQ(download.GetStatus(), DownloadStatus::Done);
  EXPECT_EQ(download.GetData().View(), std::string_view(reply.bytes).substr(reply.bytes.size() - kSize));
  EXPECT_LT(count.PeakBytes(), kSize + kSize / 4);
}

TEST(AllocationTest, AnImageDownloadHoldsNoMoreThanTheLargestImageFile) {
  // A body of unknown length, well past the bound.
  constexpr int kPieceBytes = 1 << 16;
  const LoopbackServer server({.bytes = "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n",
                               .repeated = std::string(kPieceBytes, 'x'),
                               .repeat_count = (PngLimits::kMaxFileBytes + (std::int64_t{64} << 20)) / kPieceBytes});
  const AllocationCount count(Threads::All);
  SKIP_WITHOUT_COUNTING(count);
  const CUrlDownloadThread download(server.Url(), PngLimits::kMaxFileBytes);
  while (download.GetStatus() == DownloadStatus::Running) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_EQ(download.GetStatus(), DownloadStatus::Failed);
  // The buffer doubles as the body grows, and its last move holds the old block beside the one of the bound.
  EXPECT_LT(count.PeakBytes(), 2 * PngLimits::kMaxFileBytes);
}

}  // namespace
}  // namespace vendrel
