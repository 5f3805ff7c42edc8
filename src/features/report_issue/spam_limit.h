#pragma once

#include <cstdint>
#include <optional>

#include "core/engine_time.h"
#include "core/lock.h"

namespace vendrel {

/// Says when the player may not report again. Whoever makes a CReportIssue supplies one, and may change it from any
/// thread: every member is read and written under `lock`.
class CSpamLimit {
 public:
  virtual ~CSpamLimit() = default;

  /// Whether a report may not be sent now.
  virtual bool IsActive() = 0;
  /// Whether the countdown is to give way to the list, even while IsActive.
  virtual bool IsLifted() = 0;
  /// The present on the clock of `start`.
  virtual EngineTime GetTime() = 0;

  CQMMutex lock;
  EngineTime start = 0;
  std::optional<std::int32_t> duration_ms;  ///< Absent while it is not known.
};

}  // namespace vendrel
