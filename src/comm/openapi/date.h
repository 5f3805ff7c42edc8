#pragma once

#include <cstdint>

namespace vendrel::openapi {

/// A point in time, in seconds since 1970-01-01 00:00 UTC.
class CDate {
 public:
  CDate() = default;
  explicit CDate(std::int64_t seconds) : seconds_(seconds) {}

  std::int64_t Get() const { return seconds_; }
  void Set(std::int64_t seconds) { seconds_ = seconds; }

 private:
  std::int64_t seconds_ = 0;
};

}  // namespace vendrel::openapi
