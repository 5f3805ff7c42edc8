#include "sandbox/host/clock.h"

#include <algorithm>

namespace vendrel::sandbox {

void Clock::Advance(std::int64_t milliseconds) {
  const std::int64_t end = elapsed_ + milliseconds;
  while (!alarms_.empty() && alarms_.begin()->first.time <= end) {
    auto next = alarms_.extract(alarms_.begin());
    due_by_owner_.erase(next.mapped().owner);
    elapsed_ = next.key().time;
    next.mapped().ring();
  }
  elapsed_ = std::max(elapsed_, end);
}

void Clock::SetAlarm(const void* owner, std::int64_t delay, Rank rank, std::function<void()> ring) {
  CancelAlarm(owner);
  const Due due{elapsed_ + std::max<std::int64_t>(delay, 1), rank, next_serial_++};
  alarms_.emplace(due, Alarm{owner, std::move(ring)});
  due_by_owner_.emplace(owner, due);
}

void Clock::CancelAlarm(const void* owner) {
  if (const auto pending = due_by_owner_.extract(owner)) alarms_.erase(pending.mapped());
}

}  // namespace vendrel::sandbox
