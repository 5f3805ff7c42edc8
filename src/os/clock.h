#pragma once

#include <cstdint>
#include <ctime>
#include <optional>

#include "os/replacement.h"

// Waiting and telling the time. Everything here may be called from any thread.

namespace vendrel::os {

/// Blocks the calling thread.
void Sleep(std::uint32_t milliseconds);

/// Milliseconds since an arbitrary moment. Unaffected by changes to the wall clock; wraps at 32 bits.
std::uint32_t TickCount();

/// Seconds since 1970-01-01 00:00 UTC.
std::int64_t WallClock();

/// The same clock in milliseconds.
std::int64_t WallClockMs();

/// A wall-clock time broken down in the machine's time zone; empty when it is outside the system's range.
std::optional<std::tm> LocalTime(std::int64_t seconds);

/// A wall-clock time broken down in UTC; empty when it is outside the system's range.
std::optional<std::tm> UtcTime(std::int64_t seconds);

using ScopedSleep = Replacement<struct SleepTag, void(std::uint32_t milliseconds)>;
using ScopedTickCount = Replacement<struct TickCountTag, std::uint32_t()>;
using ScopedWallClock = Replacement<struct WallClockTag, std::int64_t()>;

}  // namespace vendrel::os
