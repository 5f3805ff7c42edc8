#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace vendrel {

/// A moment on the engine's clock, in milliseconds. It wraps every 49.7 days, so times are compared only with the
/// functions below, never with `<`. Every value, 0 included, is a real moment: say "no time" with std::optional.
using EngineTime = std::uint32_t;

/// The farthest that two times may lie apart and still be ordered: 24.8 days.
inline constexpr std::int32_t kMaxTimeSpanMs = std::numeric_limits<std::int32_t>::max();

/// The milliseconds that have passed from `start` to `now`, which is known not to be earlier.
constexpr std::uint32_t ElapsedMs(EngineTime now, EngineTime start) {
  return now - start;
}

/// `a` minus `b` in milliseconds; negative when `a` is the earlier one.
constexpr std::int32_t TimeDifference(EngineTime a, EngineTime b) {
  return static_cast<std::int32_t>(a - b);
}

/// `a < b`, across the wrap.
constexpr bool IsBefore(EngineTime a, EngineTime b) {
  return TimeDifference(a, b) < 0;
}

/// `a > b`, across the wrap.
constexpr bool IsAfter(EngineTime a, EngineTime b) {
  return TimeDifference(a, b) > 0;
}

/// `now >= deadline`, across the wrap.
constexpr bool IsDue(EngineTime now, EngineTime deadline) {
  return !IsBefore(now, deadline);
}

/// The moment `delay_ms` after `time`. A delay beyond kMaxTimeSpanMs is cut to it, as it would read as the past.
constexpr EngineTime TimeAfter(EngineTime time, std::int64_t delay_ms) {
  return time + static_cast<EngineTime>(std::clamp<std::int64_t>(delay_ms, -kMaxTimeSpanMs, kMaxTimeSpanMs));
}

}  // namespace vendrel
