/*
 * Rings alarms by due time, then rank, then order of setting. alarms_ and due_by_owner_ mirror
 * each other and change together, which keeps an owner to one alarm.
 */
#include "sandbox/host/clock.h"

#include <algorithm>

namespace vendrel::sandbox {

void Clock::Advance(std::int64_t milliseconds) {
  const std::int64_t end = elapsed_ + milliseconds;
  while (!alarms_.empty() && alarms_.begin()->first.time <= end) {
    auto next = alarms_.extract(alarms_.begin());
    spare_due_ = due_by_owner_.extract(next.mapped().owner);
    elapsed_ = next.key().time;
    // Both entries have left the maps, so the ring may set its owner's next alarm. The node
    // becomes a spare only afterwards, as that SetAlarm would otherwise overwrite the function
    // that is running.
    next.mapped().ring();
    next.mapped().ring = nullptr;
    spare_alarm_ = std::move(next);
  }
  // A ring may itself have advanced the clock beyond end, and time must not run back.
  elapsed_ = std::max(elapsed_, end);
}

void Clock::SetAlarm(const void* owner, std::int64_t delay, Rank rank, std::function<void()> ring) {
  CancelAlarm(owner);
  const Due due{elapsed_ + std::max<std::int64_t>(delay, 1), rank, next_serial_++};
  if (spare_alarm_) {
    spare_alarm_.key() = due;
    spare_alarm_.mapped() = {owner, std::move(ring)};
    alarms_.insert(std::move(spare_alarm_));
  } else {
    alarms_.emplace(due, Alarm{owner, std::move(ring)});
  }
  if (spare_due_) {
    spare_due_.key() = owner;
    spare_due_.mapped() = due;
    due_by_owner_.insert(std::move(spare_due_));
  } else {
    due_by_owner_.emplace(owner, due);
  }
}

void Clock::CancelAlarm(const void* owner) {
  auto pending = due_by_owner_.extract(owner);
  if (!pending) return;
  spare_alarm_ = alarms_.extract(pending.mapped());
  spare_alarm_.mapped().ring = nullptr;
  spare_due_ = std::move(pending);
}

}  // namespace vendrel::sandbox
