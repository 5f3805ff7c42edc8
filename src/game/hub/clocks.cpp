// The skin's two clocks: the time of day and how long the player has been logged in.

#include "core/time_text.h"
#include "game/hub/hub_state.h"
#include "host/object_group.h"
#include "os/clock.h"
#include "vendrel/hub_services.h"

namespace vendrel {
namespace {

constexpr char kClockName[] = "text_clienttime";
constexpr char kDurationName[] = "text_sessionduration";
constexpr char kTimeOfDay[] = "%H:%M:%S";
constexpr std::uint32_t kMsPerSecond = 1000;

}  // namespace

void CBaseHubGame::UpdateClientClock() {
  // A skin without this text has no clock, so the formatting is spared.
  if (!CObject(*this, kClockName)) return;
  const std::string time = FormatLocalTime(GetStringOption("format_localtime", kTimeOfDay), os::WallClock());
  const std::string text = FormatWithTag(GetStringOption("txt_localtime", "[localtime]"), "localtime", time);
  CObjectLN(*this, kClockName).SetText(text);
}

void CBaseHubGame::UpdateSessionDuration() {
  if (!CObject(*this, kDurationName)) return;
  const EngineTime now = CEngine(*this).GetTime();
  // Kept in the hub state between updates. It is set by the first update that finds the hub logged
  // in and cleared by one that does not, so a new login counts from zero again.
  std::optional<EngineTime>& start = state_->play.clock_start;
  CHubHandle* hub = GetHubServices();
  if (!hub || hub->GetHubState() != kHubStateLoggedIn) {
    start.reset();
  } else if (!start) {
    start = now;
  }
  // Without a start, "now" stands in for it and the difference is zero. Otherwise 90500 ms become
  // 90 whole seconds, formatted as a time of day in UTC so that no time zone is added: 00:01:30.
  const std::uint32_t seconds = ElapsedMs(now, start.value_or(now)) / kMsPerSecond;
  CObjectLN(*this, kDurationName).SetText(FormatUtcTime(kTimeOfDay, seconds));
}

}  // namespace vendrel
