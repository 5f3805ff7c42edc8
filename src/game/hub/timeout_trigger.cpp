/*
 * Counts down a stored span of time and shows the rest in the skin's inactivity window. Arm and
 * Restart set the span through SetDeadline, and SecondsLeft takes the elapsed engine time off it
 * whenever it is asked. ShowCountdown compares the result with the warning time to show or hide
 * the window, while CountDown reports when no whole second is left. A non-zero forced_seconds_
 * shuts out SetTimes and HideWindow and lets Restart work instead.
 */
#include "game/hub/timeout_trigger.h"

#include <algorithm>

#include "comm/hub_session.h"
#include "core/numbers.h"
#include "game/base/object_helpers.h"
#include "game/hub/hub_game.h"
#include "host/object_group.h"

namespace vendrel {
namespace {

constexpr char kWindowName[] = "window_inactivity_timeout";
constexpr int kDefaultTimeoutSeconds = 600;
constexpr int kDefaultWarningSeconds = 20;
constexpr std::int64_t kMsPerSecond = 1000;

int ReadSeconds(CBaseHubGame& game, const std::string& option, int fallback) {
  const int seconds = ClampToInt(game.GetInt64Option(option, 0));
  // Zero, a negative number and a missing option all give the fallback.
  return seconds > 0 ? seconds : fallback;
}

bool IsAtFirstPosition(const CGraphObject& object) {
  return object.GetProperties().HasChild("position") && object.GetProperty("position").GetInt() == 0;
}

}  // namespace

std::optional<InactivityTimes> ReadInactivityTimes(CBaseHubGame& game) {
  if (StringToInt(game.GetHubSession()->GetCustom("inactivity_timeout_disabled")) != 0) return std::nullopt;
  return InactivityTimes{ReadSeconds(game, "inactivity_timeout", kDefaultTimeoutSeconds),
                         ReadSeconds(game, "inactivity_warning_timeout", kDefaultWarningSeconds)};
}

// The window is looked for once, here; one that the skin gains later is not noticed.
CTimeoutTrigger::CTimeoutTrigger(CBaseHubGame& game) : game_(game), has_window_(CGraphObject(game, kWindowName)) {}

void CTimeoutTrigger::Start(bool on) {
  CTrigger::Start(on);
  if (on) attention_pending_ = true;
}

bool CTimeoutTrigger::Tick() {
  if (IsSuspended()) return false;
  // ShowCountdown stands first because it must update the window even when no attention is due.
  if (ShowCountdown() && IsRunning() && attention_pending_) {
    attention_pending_ = false;
    game_.RequestAttention(true);
  }
  return FireIfDue();
}

void CTimeoutTrigger::SetTimes(int seconds, int warning_seconds) {
  if (IsForced()) return;
  warning_seconds_ = warning_seconds;
  SetDeadline(seconds);
}

void CTimeoutTrigger::HideWindow() {
  if (!IsForced()) FindWindow().SetVisible(false);
}

void CTimeoutTrigger::Arm(const InactivityTimes& times) {
  SetTimes(times.timeout, times.warning);
  Start(true);
  ShowCountdown();
}

void CTimeoutTrigger::Restart(int extra_seconds) {
  if (!IsForced()) return;
  // Added in 64 bits, so that the sum cannot overflow an int. With 60 forced and 30 extra seconds,
  // 90 are left and the window appears at 60.
  SetDeadline(std::int64_t{forced_seconds_} + extra_seconds);
  warning_seconds_ = forced_seconds_;
}

void CTimeoutTrigger::LoadSettings(int forced_seconds) {
  settings_loaded_ = true;
  forced_seconds_ = forced_seconds;
  // A forced length sets no deadline here; that takes a call to Restart.
  if (!IsForced()) Arm(ReadInactivityTimes(game_).value_or(InactivityTimes{kNever, 0}));
}

bool CTimeoutTrigger::ShowCountdown() {
  if (!has_window_ || !IsEnabled()) return false;
  const std::int64_t seconds_left = SecondsLeft();
  // With the default times the window is hidden at 21 seconds left and shown at 20.
  if (seconds_left > warning_seconds_) {
    HideWindow();
    return false;
  }
  if (IsSuspended()) return false;

  const CObject window = FindWindow();
  FillWindow(window, seconds_left);
  // Cover and placement are done only when the window goes from hidden to visible; the text and
  // bar above are refreshed on each call.
  if (window && !window.IsVisible()) {
    game_.PlaceInactivityWindow(window.get(), 0);
    CObject(game_, "game_cover").SetVisible(true);
    window.SetVisible(true);
  }
  return true;
}

void CTimeoutTrigger::FillWindow(const CObject& window, std::int64_t seconds_left) const {
  const std::string text = game_.GetSetting(IsForced() ? "txt_inactivity_timeout_live" : "txt_inactivity_timeout");
  window.Find("window_inactivity_timeout_cancel").SetVisible(!IsForced());
  window.Find("window_inactivity_timeout_text").SetText(FormatWithTag(text, "time", Int64ToString(seconds_left)));
  // Guards the division. With 5 of 20 seconds left the bar stands at 0.75.
  if (warning_seconds_ > 0) {
    SetProgressBar(window.Find("window_inactivity_timeout_bar"), window.Find("window_inactivity_timeout_background"),
                   1.0 - static_cast<double>(seconds_left) / warning_seconds_);
  }
}

CObject CTimeoutTrigger::FindWindow() const {
  // A skin with several seats has a window at each; the player's own seat is at position 0.
  for (const IGraphObject* window : CObjects(game_, kWindowName)) {
    if (IsAtFirstPosition(CGraphObject(game_, window).HostParent())) return {game_, window};
  }
  return {game_, kWindowName};
}

int CTimeoutTrigger::GetPeriod() {
  // Without a deadline SecondsLeft is the largest 64-bit number, so a plain addition would
  // overflow.
  return ClampToInt(SaturatingAdd(SecondsLeft(), 1));
}

bool CTimeoutTrigger::CountDown() {
  return has_window_ && !IsSuspended() && SecondsLeft() == 0;
}

void CTimeoutTrigger::SetDeadline(std::int64_t seconds) {
  remaining_.reset();
  // kNever or more leaves the span absent.
  if (seconds < kNever) remaining_ = Remaining{seconds * kMsPerSecond, CEngine(game_).GetTime()};
}

std::int64_t CTimeoutTrigger::SecondsLeft() {
  if (!remaining_) return std::numeric_limits<std::int64_t>::max();
  const EngineTime now = CEngine(game_).GetTime();
  // The time of reading is stored with the new rest, so no elapsed time is taken off twice. From
  // 1500 ms, 600 ms later, 900 remain, which counts as 0 seconds.
  remaining_ = Remaining{remaining_->milliseconds - ElapsedMs(now, remaining_->as_of), now};
  return std::max<std::int64_t>(remaining_->milliseconds / kMsPerSecond, 0);
}

}  // namespace vendrel
