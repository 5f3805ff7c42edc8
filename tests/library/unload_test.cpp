#include <gtest/gtest.h>

#include "sandbox/player/player.h"
#include "sandbox/player/script.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace vendrel {
namespace {

bool IsMapped() {
#ifdef _WIN32
  return GetModuleHandleA("vendrel.dll") != nullptr;
#else
  return sandbox::ReadFile("/proc/self/maps").find("/vendrel.so") != std::string::npos;
#endif
}

TEST(Library, IsUnmappedAfterEachRun) {
  sandbox::Player player;
  for (int run = 0; run < 2; ++run) {
    ASSERT_EQ(player.Play("start\ntick 3"), "");
    EXPECT_TRUE(IsMapped());
    ASSERT_EQ(player.Finish(), "");
    EXPECT_FALSE(IsMapped());
  }
}

}  // namespace
}  // namespace vendrel
