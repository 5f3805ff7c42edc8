#include "tests/support/long_play.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace vendrel {
namespace {

/// A fiftieth of the benchmark's long run, a thousand notifications: long enough that what the module keeps for each
/// one, from about twenty bytes, passes the bound, and short enough to play under a sanitizer in seconds.
constexpr std::int64_t kTicks = 20'000;

TEST(LongPlay, KeepsNothingForEachTickOrNotification) {
  sandbox::Player player(LongPlayOptions());
  ASSERT_EQ(StartLongPlay(player), "");
  const std::uint64_t before = HeapInUse();
  ASSERT_EQ(PlayWithTraffic(player, kTicks), "");
  const std::uint64_t after = HeapInUse();
  const double bound = kLongPlayHeapGrowthPerTick * kTicks;
  EXPECT_LE(static_cast<double>(after) - static_cast<double>(before), bound)
      << "the heap grew from " << before << " to " << after << " bytes over " << kTicks << " ticks";
  EXPECT_EQ(player.Finish(), "");
}

}  // namespace
}  // namespace vendrel
