#pragma once

#include <cstdint>
#include <limits>
#include <optional>

#include "game/base/trigger.h"

namespace vendrel {

class CBaseHubGame;
class CObject;

/// How long the player may stay away, and for how much of that time the countdown is shown. In seconds.
struct InactivityTimes {
  int timeout = 0;
  int warning = 0;
};

/// The times that the settings give; nothing when the session has the time-out switched off.
std::optional<InactivityTimes> ReadInactivityTimes(CBaseHubGame& game);

/// The inactivity time-out. It shows the countdown window for the last seconds and fires when less than one is left.
/// In a skin without that window it never fires.
///
/// A forced time-out is one that the game fixes: the player cannot cancel it, and the settings do not move it.
class CTimeoutTrigger final : public CTrigger {
 public:
  /// As a number of seconds: no deadline.
  static constexpr int kNever = std::numeric_limits<int>::max();

  /// The game must outlive the trigger.
  explicit CTimeoutTrigger(CBaseHubGame& game);

  void Start(bool on) override;
  /// Asks for the player's attention the first time that a run shows the window.
  bool Tick() override;

  /// Sets the deadline from now. Like HideWindow, it does nothing while the time-out is forced.
  void SetTimes(int seconds, int warning_seconds);
  void HideWindow();
  /// SetTimes, and a new run.
  void Arm(const InactivityTimes& times);
  /// Sets a forced time-out's deadline from now; does nothing to any other.
  void Restart(int extra_seconds);
  /// Forces a time-out of that length. With 0 there is no time-out at all until one is forced.
  void LoadSettings(int forced_seconds);
  bool IsForced() const { return forced_seconds_ != 0; }

  /// Brings the window up to date, and tells whether it is shown.
  bool ShowCountdown();

 private:
  void OnTick() override { ShowCountdown(); }
  int GetPeriod() override;
  bool CountDown() override;

  bool IsSuspended() const { return settings_loaded_ && !IsForced(); }
  void SetDeadline(std::int64_t seconds);
  /// Whole seconds, 0 at least.
  std::int64_t SecondsLeft();
  CObject FindWindow() const;
  void FillWindow(const CObject& window, std::int64_t seconds_left) const;

  /// A span that is counted down rather than a moment, as it may be longer than the engine's clock can tell.
  struct Remaining {
    std::int64_t milliseconds;
    EngineTime as_of;
  };

  CBaseHubGame& game_;
  bool has_window_;
  std::optional<Remaining> remaining_;  ///< Absent without a deadline.
  int warning_seconds_ = 0;
  int forced_seconds_ = 0;
  bool attention_pending_ = false;
  bool settings_loaded_ = false;
};

}  // namespace vendrel
