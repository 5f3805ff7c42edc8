// The window that celebrates the player's own jackpot.

#include <utility>

#include "game/hub/hub_state.h"
#include "host/object_group.h"

namespace vendrel {
namespace {

constexpr char kWindow[] = "window_jackpotwin";
constexpr char kAnimation[] = "jackpotwin_animation";

// The stored handle is cleared first, so the state names no sound afterwards even when there is no
// engine to stop it.
void StopLoopSound(IHostOwner& owner, HubState::JackpotWin& win) {
  const int handle = std::exchange(win.loop_sound, kNoSound);
  if (const CEngine engine{owner}) engine->StopSound(handle);
}

}  // namespace

bool CBaseHubGame::ShowJackpotWin(std::int64_t amount) {
  const CObject window(*this, kWindow);
  if (!window) return true;
  CObjects(*this, "jackpotwin_amount", 0, window.host()).SetText(FormatAmount(amount));
  const CObjects animations(*this, kAnimation, 0, window.host());
  animations.ResetAnimations();
  animations.StartAnimations(true);

  HubState::JackpotWin& win = state_->jackpot_win;
  // A second win may come while the window is still up. Its loop must stop before the new handle
  // overwrites the old one, or nothing could stop it any more.
  if (win.loop_sound != kNoSound) StopLoopSound(*this, win);
  PlaySound("jackpotwin_sound");
  win.loop_sound = PlaySound("jackpotwin_sound_loop", kNoSound, /*loop=*/1);
  window.SetVisible(true);
  win.shown = true;
  return true;
}

bool CBaseHubGame::HideJackpotWin() {
  // The flag and the loop sound are reset outside the window test, so both are cleared even when
  // the window cannot be found.
  state_->jackpot_win.shown = false;
  if (const CObject window{*this, kWindow}) {
    window.SetVisible(false);
    CObjects(*this, kAnimation, 0, window.host()).StartAnimations(false);
  }
  StopLoopSound(*this, state_->jackpot_win);
  return true;
}

}  // namespace vendrel
