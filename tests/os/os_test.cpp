/*
 * Runs the platform layer against the real machine: the clock and its replacement per thread,
 * shared libraries, paths and, outside Windows, the starting of programs. Clock checks allow wide
 * margins, since a loaded machine may be late. The Shell tests point PATH at a temporary folder
 * whose small scripts record how they were called. ShellOpen can return before a script has
 * written its record, so the tests poll for it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <limits>
#include <thread>

#include "os/clock.h"
#include "os/file.h"
#include "os/library.h"
#include "os/shell.h"
#include "tests/support/temp_folder.h"

namespace vendrel::os {
namespace {

#ifdef _WIN32
// Must export abs, which the library test looks up and calls.
constexpr const char* kSystemLibrary = "msvcrt.dll";
// The file name of the built test program. It is appended straight to ModuleDirectory(), which
// must therefore end in a separator.
constexpr const char* kThisProgram = "os_tests.exe";
#else
constexpr const char* kSystemLibrary = "libc.so.6";
constexpr const char* kThisProgram = "os_tests";
#endif

/// Seconds since 1970 of a time broken down in the machine's time zone. A 32-bit Windows program's time_t, and so its
/// std::mktime, ends in 2038.
std::int64_t SecondsOfLocalTime(std::tm& local) {
#ifdef _WIN32
  return _mktime64(&local);
#else
  return std::mktime(&local);
#endif
}

TEST(Clock, FollowsRealTime) {
  // Unsigned, so the differences below hold even if the counter wraps between two readings.
  const std::uint32_t start = TickCount();
  Sleep(30);
  EXPECT_GE(TickCount() - start, 15U);
  EXPECT_LT(TickCount() - start, 15000U);
  EXPECT_LE(std::abs(WallClock() - std::time(nullptr)), 15);
}

TEST(Clock, BreaksDownTimesPast2038AndRefusesAbsurdOnes) {
  constexpr std::int64_t kMid2040 = 2223376496;  // 2040-06-15 12:34:56 UTC
  const auto utc = UtcTime(kMid2040);
  ASSERT_TRUE(utc);
  // tm counts years from 1900 and months from 0, so 2040 is 140 and June is 5.
  EXPECT_EQ(std::tuple(utc->tm_year, utc->tm_mon, utc->tm_mday, utc->tm_hour, utc->tm_min, utc->tm_sec),
            std::tuple(140, 5, 15, 12, 34, 56));
  auto local = LocalTime(kMid2040);
  ASSERT_TRUE(local);
  // The local fields depend on the machine's time zone, so they are checked by converting them
  // back.
  EXPECT_EQ(SecondsOfLocalTime(*local), kMid2040);

  // This time lies some 292 billion years ahead, more than the int that holds tm's year can take.
  EXPECT_FALSE(UtcTime(std::numeric_limits<std::int64_t>::max()));
  EXPECT_FALSE(LocalTime(std::numeric_limits<std::int64_t>::max()));
}

TEST(ReplacementAcrossThreads, NestsAndLeavesOtherThreadsAlone) {
  {
    // The replacements answer 1 and 2, so any reading above 2 comes from the real clock.
    const ScopedWallClock outer([] { return 1; });
    // Sees real time whenever it runs, because a replacement holds only for the thread that made
    // it.
    std::thread other([] { EXPECT_GT(WallClock(), 2); });
    {
      const ScopedWallClock inner([] { return 2; });
      EXPECT_EQ(WallClock(), 2);
    }
    // The end of the inner replacement brings back the outer one, not the real clock.
    EXPECT_EQ(WallClock(), 1);
    other.join();
  }
  EXPECT_GT(WallClock(), 2);
}

TEST(Library, FindsOnlyWhatIsExported) {
  const Library library(kSystemLibrary);
  auto* absolute = library.Find<int(int)>("abs");
  ASSERT_NE(absolute, nullptr);
  EXPECT_EQ(absolute(-7), 7);
  EXPECT_EQ(library.Find<void()>("NoSuchExport"), nullptr);

  for (const char* path : {"", "no/such/library"}) {
    // A failed load doesn't throw; it leaves an object that finds nothing.
    const Library missing(path);
    EXPECT_FALSE(missing.IsLoaded());
    EXPECT_EQ(missing.Find<int(int)>("abs"), nullptr);
  }
}

TEST(Library, KnowsTheFolderOfItsOwnFile) {
  EXPECT_TRUE(OpenFile(ModuleDirectory() + kThisProgram, "rb")) << ModuleDirectory();
}

TEST(FullPath, ResolvesFromTheWorkingFolder) {
  EXPECT_EQ(FullPath("a/../b/./page.html"), (std::filesystem::current_path() / "b" / "page.html").string());
  // An empty path stays empty instead of becoming the working folder.
  EXPECT_EQ(FullPath(""), "");
}

#ifndef _WIN32
/// Puts a folder of the test's own in the place of the desktop's programs.
class Shell : public testing::Test {
 protected:
  Shell() { setenv("PATH", folder_.Path().c_str(), 1); }
  ~Shell() override { setenv("PATH", search_path_.c_str(), 1); }

  const TempFolder folder_;
  // Reads the old PATH, because members are initialised before the constructor's body replaces it.
  const std::string search_path_ = std::getenv("PATH");
};

TEST_F(Shell, HandsTheTargetOverAsOneLiteralArgument) {
  // Records the number of arguments and the first one beside the script. A target split at its
  // spaces would raise the number above 1.
  std::ofstream(folder_.Path("xdg-open")) << "#!/bin/sh\nprintf '%s\\n' \"$# $1\" >\"$0.seen\"\n";
  std::filesystem::permissions(folder_.Path("xdg-open"), std::filesystem::perms::owner_all);
  ASSERT_TRUE(ShellOpen({.file = "--x a; $(b) 'c'"}));

  std::string seen;
  // Waits up to about 10 seconds. The shell creates the file before printf fills it, so an empty
  // line means trying again.
  for (int tries = 0; tries < 1000 && seen.empty(); ++tries) {
    Sleep(10);
    std::getline(std::ifstream(folder_.Path("xdg-open.seen")), seen);
  }
  // The "./" in front keeps the opener from reading a target that starts with a dash as an option.
  EXPECT_EQ(seen, "1 ./--x a; $(b) 'c'");
}

TEST_F(Shell, StartsAProgramWithItsParametersAsOneArgumentAndNeverHandsItToTheOpener) {
  // The opener is installed too, so that a start wrongly handed to it would leave a record.
  for (const char* program : {"xdg-open", "browser"}) {
    std::ofstream(folder_.Path(program)) << "#!/bin/sh\nprintf '%s\\n' \"$# $1\" >\"$0.seen\"\n";
    std::filesystem::permissions(folder_.Path(program), std::filesystem::perms::owner_all);
  }
  const auto seen_by = [&](const char* program) {
    std::string seen;
    for (int tries = 0; tries < 1000 && seen.empty(); ++tries) {
      Sleep(10);
      std::getline(std::ifstream(folder_.Path(std::string(program) + ".seen")), seen);
    }
    return seen;
  };
  ASSERT_TRUE(ShellOpen({.file = "browser", .parameters = "https://x.test/a b; $(c)", .verb = "open"}));
  EXPECT_EQ(seen_by("browser"), "1 https://x.test/a b; $(c)");
  // Without this, the next wait would end at once with the old record.
  std::filesystem::remove(folder_.Path("browser.seen"));
  ASSERT_TRUE(ShellOpen({.file = folder_.Path("browser"), .parameters = "-x"}));
  EXPECT_EQ(seen_by("browser"), "1 -x");
  // A program that is not there fails at once, and the opener is not asked for a file of its name.
  EXPECT_FALSE(ShellOpen({.file = "iexplore.exe", .parameters = "https://x.test/"}));
  // A name with a slash isn't searched for in PATH, so the script there doesn't count.
  EXPECT_FALSE(ShellOpen({.file = "./browser", .parameters = "https://x.test/"}));
  EXPECT_FALSE(std::filesystem::exists(folder_.Path("xdg-open.seen")));
}

TEST_F(Shell, FailsWithoutAnOpener) {
  EXPECT_FALSE(ShellOpen({.file = "page.html"}));
}
#endif

}  // namespace
}  // namespace vendrel::os
