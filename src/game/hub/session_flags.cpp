// The requests that the host and other modules leave as flags of the session.

#include "comm/hub_session.h"
#include "features/flash/flash_mini_game.h"
#include "game/hub/hub_state.h"
#include "host/object_group.h"

namespace vendrel {
namespace {

struct FlagRoute {
  const char* name;
  void (*serve)(CBaseHubGame& game);
  bool ends_tick = false;
};

void UpdateSupportButtons(CBaseHubGame& game) {
  CObjects(game, "button_onlinesupport").SetVisible(game.GetSession().GetFlag(kOnlineSupportStatusFlag));
}

}  // namespace

void CBaseHubGame::ServeSessionFlags(Tick& tick) {
  static constexpr FlagRoute kFlags[] = {
      {"onlinesupport", UpdateSupportButtons},
      {"music", [](CBaseHubGame& game) { game.RestartMusic(); }},
      {"funnotice", [](CBaseHubGame& game) { game.ShowFunNotice(); }},
      {"activate", [](CBaseHubGame& game) { game.ActivateWindow(); }},
      {"attention", [](CBaseHubGame& game) { game.RequestAttention(/*urgent=*/false); }},
      {"tofront", [](CBaseHubGame& game) { game.RequestAttention(/*urgent=*/true); }},
      {"shutdown", [](CBaseHubGame& game) { game.LeaveToExitModule(); }, /*ends_tick=*/true},
      {"reconnect", [](CBaseHubGame& game) { game.ResumeAfterReconnect(); }, /*ends_tick=*/true},
  };
  for (const FlagRoute& flag : kFlags) {
    if (!GetSession().GetFlag(flag.name)) continue;
    flag.serve(*this);
    tick.ended = flag.ends_tick;
    if (tick.ended) return;
  }
}

void CBaseHubGame::ResumeAfterReconnect() {
  OnReconnect();
  if (CFlashMiniGame* mini_game = GetFlashMiniGame()) mini_game->CallFlash("flOnResume");
}

}  // namespace vendrel
