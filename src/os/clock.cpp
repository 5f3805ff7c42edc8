#include "os/clock.h"

#include <chrono>
#include <thread>

namespace vendrel::os {
namespace {

template <typename Clock, typename Unit>
std::int64_t Now() {
  return std::chrono::duration_cast<Unit>(Clock::now().time_since_epoch()).count();
}

}  // namespace

void Sleep(std::uint32_t milliseconds) {
  if (const auto* replacement = ScopedSleep::Active()) return (*replacement)(milliseconds);
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

std::uint32_t TickCount() {
  if (const auto* replacement = ScopedTickCount::Active()) return (*replacement)();
  return static_cast<std::uint32_t>(Now<std::chrono::steady_clock, std::chrono::milliseconds>());
}

std::int64_t WallClock() {
  if (const auto* replacement = ScopedWallClock::Active()) return (*replacement)();
  return Now<std::chrono::system_clock, std::chrono::seconds>();
}

std::int64_t WallClockMs() {
  if (const auto* replacement = ScopedWallClock::Active()) return (*replacement)() * std::milli::den;
  return Now<std::chrono::system_clock, std::chrono::milliseconds>();
}

}  // namespace vendrel::os
