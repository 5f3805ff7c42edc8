// Arming the inactivity time-out.

#include "game/hub/hub_state.h"
#include "game/hub/timeout_trigger.h"

namespace vendrel {

bool CBaseHubGame::ResetInactivity(int) {
  return ApplyInactivitySettings();
}

// Returns true even when the time-outs are not watched or no times can be read; the trigger is
// then left untouched.
bool CBaseHubGame::ApplyInactivitySettings() {
  if (!state().inactivity.watching) return true;
  if (const auto times = ReadInactivityTimes(*this)) GetTimeoutTrigger()->Arm(*times);
  return true;
}

}  // namespace vendrel
