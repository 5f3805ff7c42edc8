#include <gtest/gtest.h>

#include <filesystem>

#include <chrono>
#include <future>
#include <thread>

#include "sandbox/player/player.h"
#include "sandbox/player/script.h"
#include "tests/support/loopback_server.h"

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

TEST(LibraryDownload, ReleaseEndsItAtOnceAndThenUnloads) {
  const auto game_master = [](const std::string& url) {
    return "include promotions/game_master.setup\nproperty window_gamemaster_browser source " + url + "\nstart";
  };
  const auto banner = [](const std::string& url) {
    return "include promotions/banners.setup\nbanners 1 {\"url\": \"" + url +
           "\"}\nstart\ninclude promotions/round.setup";
  };
  for (const auto make_steps : {+game_master, +banner}) {
    std::promise<void> asked;
    // A byte of the body every half second.
    const LoopbackServer server([&](const LoopbackServer::Request& request) {
      if (request.number == 0) asked.set_value();
      return LoopbackServer::Reply{.bytes = "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n",
                                   .slow_bytes = std::string(100, 'x'),
                                   .pause = std::chrono::milliseconds(500)};
    });
    const std::ptrdiff_t threads = CountThreads();
    sandbox::Player player;
    ASSERT_EQ(player.Play("include common.setup\n" + make_steps(server.Url())), "");
    ASSERT_EQ(asked.get_future().wait_for(std::chrono::seconds(30)), std::future_status::ready);
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(player.Finish(), "");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(750));
    EXPECT_FALSE(IsMapped());
    EXPECT_EQ(server.Requests().size(), 1U);
    // The server's thread for the connection ends at its next byte, which finds the connection gone.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (CountThreads() != threads && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(CountThreads(), threads);
  }
}

}  // namespace
}  // namespace vendrel
