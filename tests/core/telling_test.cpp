#include "core/telling.h"

#include <gtest/gtest.h>

#include <cstdint>

#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "sandbox/common/allocation_faults.h"
#include "tests/support/memory_faults.h"

namespace vendrel {
namespace {

TEST(DueTelling, StaysDueUntilATellingGoesOutWhole) {
  CDueTelling texts(nullptr, "the texts");
  int told = 0;
  bool out_of_memory = true;
  const auto tell = [&] {
    if (out_of_memory) throw std::bad_alloc();
    ++told;
  };
  texts.Tell(tell);
  EXPECT_TRUE(texts.IsDue());
  texts.TellIfDue(tell);
  EXPECT_TRUE(texts.IsDue());
  out_of_memory = false;
  texts.TellIfDue(tell);
  texts.TellIfDue(tell);
  EXPECT_FALSE(texts.IsDue());
  EXPECT_EQ(told, 1);

  // Only memory that runs out is left for later; anything else still ends the operation, and the texts stay due.
  EXPECT_THROW(texts.Tell([] { throw std::logic_error("fault"); }), std::logic_error);
  EXPECT_TRUE(texts.IsDue());
}

// Three bookings, each told in two steps; memory runs out at the second step of the first.
TEST(TellingQueue, TellsInOrderAndResumesAtTheTellingThatFailed) {
  CTellingQueue queue(nullptr, "the bookings");
  std::vector<std::string> told;
  int failures_left = 1;
  const auto step = [&](std::string name, bool may_fail = false) -> CTellingQueue::Telling {
    return [&, name, may_fail] {
      if (may_fail && failures_left-- > 0) throw std::bad_alloc();
      told.push_back(name);
    };
  };
  CTellingQueue::Ready first = queue.Prepare({step("1a"), step("1b", true)});
  CTellingQueue::Ready second = queue.Prepare({step("2a"), step("2b")});
  queue.Tell(std::move(first));
  EXPECT_EQ(told, std::vector<std::string>{"1a"});
  queue.Tell(std::move(second));
  EXPECT_EQ(told, (std::vector<std::string>{"1a", "1b", "2a", "2b"}));
  EXPECT_TRUE(queue.IsEmpty());

  // A telling that a telling makes, as a click nested in its call out would, waits for it.
  CTellingQueue::Ready outer = queue.Prepare({[&] {
    queue.Tell(queue.Prepare({step("inner")}));
    told.emplace_back("outer");
  }});
  queue.Tell(std::move(outer));
  EXPECT_EQ(told.back(), "inner");
  EXPECT_EQ(told[told.size() - 2], "outer");

  // Made ready and never told, a booking's tellings are dropped with the room they held.
  { const CTellingQueue::Ready dropped = queue.Prepare({step("dropped")}); }
  queue.TellWaiting();
  EXPECT_NE(told.back(), "dropped");
}

TEST(TellingQueue, WaitsForTheTickWhileMemoryStaysShort) {
  CTellingQueue queue(nullptr, "the bookings");
  bool out_of_memory = true;
  int told = 0;
  queue.Tell(queue.Prepare({[&] {
    if (out_of_memory) throw std::bad_alloc();
    ++told;
  }}));
  queue.TellWaiting();
  EXPECT_FALSE(queue.IsEmpty());
  out_of_memory = false;
  queue.TellWaiting();
  queue.TellWaiting();
  EXPECT_TRUE(queue.IsEmpty());
  EXPECT_EQ(told, 1);
}

// Wherever memory runs out while the tellings are made ready, nothing of them is told or held, and the queue goes on.
TEST(TellingQueue, TellingsThatCannotBeMadeReadyHoldNothing) {
  if (!sandbox::CanSeeModuleAllocations()) GTEST_SKIP() << "this program cannot fail an allocation";
  CTellingQueue queue(nullptr, "the bookings");
  int told = 0;
  const auto tell = [&] { ++told; };
  std::uint64_t nth = 1;
  while (RunsOutOfMemoryAt(nth, [&] { queue.Tell(queue.Prepare({tell, tell})); })) {
    EXPECT_EQ(told, 0);
    ++nth;
  }
  EXPECT_GT(nth, 1u);
  EXPECT_EQ(told, 2);
  queue.Tell(queue.Prepare({tell}));
  EXPECT_EQ(told, 3);
}

}  // namespace
}  // namespace vendrel
