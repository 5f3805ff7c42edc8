#include <time.h>

#include "os/clock.h"

// The 64-bit calls by name: a 32-bit program's time_t ends in 2038.

namespace vendrel::os {

std::optional<std::tm> LocalTime(std::int64_t seconds) {
  const __time64_t time = seconds;
  const std::tm* parts = _localtime64(&time);  // The C runtime keeps one result per thread.
  return parts ? std::optional(*parts) : std::nullopt;
}

std::optional<std::tm> UtcTime(std::int64_t seconds) {
  const __time64_t time = seconds;
  const std::tm* parts = _gmtime64(&time);
  return parts ? std::optional(*parts) : std::nullopt;
}

}  // namespace vendrel::os
