#include "sandbox/player/desktop_seal.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <string>

#include "os/shell.h"
#include "sandbox/common/transcript.h"

namespace vendrel::sandbox {
namespace {

#ifndef _WIN32
// Elsewhere the seal stands for the opener that this process starts, so the test's own starts go to it too.
TEST(DesktopSeal, RecordsEachStartOfTheOpenerAndAtOnceOneThatCouldNotBe) {
  // The system takes no single argument of 128 KiB or more, so the recorder cannot start.
  const std::string too_long = "http://a.test/" + std::string(std::size_t{1} << 20, 'a');
  constexpr auto kAtOnce = std::chrono::seconds(5);
  Transcript transcript;
  {
    const DesktopSeal seal("", transcript);
    EXPECT_TRUE(os::ShellOpen({.file = "http://a.test/ b"}));
    const auto begin = std::chrono::steady_clock::now();
    EXPECT_FALSE(os::ShellOpen({.file = too_long}));
    EXPECT_LT(std::chrono::steady_clock::now() - begin, kAtOnce);
    EXPECT_TRUE(os::ShellOpen({.file = "-x"}));
  }
  EXPECT_EQ(transcript.TakeFailures(), Transcript::Lines{});
  EXPECT_EQ(transcript.Take(),
            (Transcript::Lines{R"(os.ShellOpen("http://a.test/ b", "", ""))",
                               "os.ShellOpen: the opener could not be started, so what it was given is unknown",
                               R"(os.ShellOpen("./-x", "", ""))"}));
}
#endif

}  // namespace
}  // namespace vendrel::sandbox
