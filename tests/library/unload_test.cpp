#include <gtest/gtest.h>

#include <filesystem>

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

/// Always 0 on Windows, where the system starts threads of its own in every process.
std::ptrdiff_t CountThreads() {
#ifdef _WIN32
  return 0;
#else
  return std::distance(std::filesystem::directory_iterator("/proc/self/task"), {});
#endif
}

// Finish fails on an engine reference, a lock or a hub library that is left behind, and the sanitizer on a leak.
TEST(Library, LeavesNothingBehindAfterEachRun) {
  const std::ptrdiff_t threads = CountThreads();
  sandbox::Player player;
  for (int run = 0; run < 2; ++run) {
    ASSERT_EQ(player.Play(R"(
        include common.setup
        start
        expect browser.Navigate(...)
        packet 12 0 "Still on the screen at the close"
        tick 3
        command browser close
        expect engine.LeaveModule("lobby", ...)
    )"),
              "");
    EXPECT_TRUE(IsMapped());
    ASSERT_EQ(player.Finish(), "");
    EXPECT_FALSE(IsMapped());
    EXPECT_EQ(CountThreads(), threads);
  }
}

}  // namespace
}  // namespace vendrel
