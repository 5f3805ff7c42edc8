#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <utility>

namespace vendrel::sandbox {

/// The engine's clock. It moves only when told to.
class Clock {
 public:
  static constexpr std::uint32_t kDefaultStart = 1000;

  /// What IEngine::GetTime gives. It wraps at 32 bits.
  std::uint32_t Now() const { return static_cast<std::uint32_t>(start_ + elapsed_); }
  /// Changes the reading without letting time pass: alarms stay as far away as they were.
  void Set(std::uint32_t now) { start_ = now - elapsed_; }
  /// The milliseconds that have passed, whatever the reading is.
  std::int64_t elapsed() const { return elapsed_; }

  /// Lets time pass. Each alarm that falls due rings with the clock at its own time.
  void Advance(std::int64_t milliseconds);

  /// Of the alarms that are due at the same time, those of animations ring before those of timers.
  enum class Rank { Animation, Timer };
  /// Sets the owner's one alarm, in place of any that it has. It is at least a millisecond away, so that an alarm that
  /// keeps setting itself cannot stop the clock.
  void SetAlarm(const void* owner, std::int64_t delay, Rank rank, std::function<void()> ring);
  void CancelAlarm(const void* owner);

 private:
  struct Due {
    std::int64_t time;
    Rank rank;
    std::uint64_t serial;
    auto operator<=>(const Due&) const = default;
  };
  struct Alarm {
    const void* owner;
    std::function<void()> ring;
  };

  std::int64_t start_ = kDefaultStart;
  std::int64_t elapsed_ = 0;
  std::uint64_t next_serial_ = 0;
  std::map<Due, Alarm> alarms_;
  std::map<const void*, Due> due_by_owner_;
  // The nodes of an alarm that rang or was cancelled, kept for the next one: an animation sets one every millisecond.
  std::map<Due, Alarm>::node_type spare_alarm_;
  std::map<const void*, Due>::node_type spare_due_;
};

}  // namespace vendrel::sandbox
