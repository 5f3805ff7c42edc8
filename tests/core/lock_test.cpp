#include "core/lock.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "core/scoped_flag.h"
#include "core/shared_data.h"

namespace vendrel {
namespace {

TEST(LockAcrossThreads, IsReentrantAndReleasedByAnException) {
  CQMMutex mutex;
  const auto fail_under_lock = [&] {
    const CQMLockGuard outer(mutex);
    const CQMLockGuard inner(mutex);
    throw std::runtime_error("failed");
  };
  EXPECT_THROW(fail_under_lock(), std::runtime_error);

  int count = 0;
  const auto add = [&] {
    for (int i = 0; i < 10000; ++i) {
      const CQMLockGuard guard(mutex);
      ++count;
    }
  };
  std::thread other(add);
  add();
  other.join();
  EXPECT_EQ(count, 20000);
}

TEST(ScopedFlagTest, StaysRaisedUntilTheOutermostScopeEnds) {
  bool flag = false;
  {
    const ScopedFlag outer(flag);
    { const ScopedFlag inner(flag); }
    EXPECT_TRUE(flag);
  }
  EXPECT_FALSE(flag);
}

TEST(SharedDataAcrossThreads, KeepsEachFlagApart) {
  CSharedData flags;
  const auto toggle = [&](const char* name) {
    EXPECT_FALSE(flags.GetBool(name));
    for (int i = 0; i < 1000; ++i) {
      flags.SetBool(name, i % 3 != 0);
      ASSERT_EQ(flags.GetBool(name), i % 3 != 0);
    }
  };
  std::thread other(toggle, "FlagGameIsProgressive");
  toggle("flagGameIsProgressive");
  other.join();
}

}  // namespace
}  // namespace vendrel
