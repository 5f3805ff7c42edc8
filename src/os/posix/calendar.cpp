#include <time.h>

#include <utility>

#include "os/clock.h"

namespace vendrel::os {
namespace {

std::optional<std::tm> BreakDown(std::int64_t seconds, std::tm* (*convert)(const std::time_t*, std::tm*)) {
  if (!std::in_range<std::time_t>(seconds)) return std::nullopt;
  const auto time = static_cast<std::time_t>(seconds);
  std::tm parts{};
  if (convert(&time, &parts) == nullptr) return std::nullopt;
  return parts;
}

}  // namespace

std::optional<std::tm> LocalTime(std::int64_t seconds) {
  return BreakDown(seconds, localtime_r);
}

std::optional<std::tm> UtcTime(std::int64_t seconds) {
  return BreakDown(seconds, gmtime_r);
}

}  // namespace vendrel::os
