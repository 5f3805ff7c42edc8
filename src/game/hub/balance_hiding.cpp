// When there is no balance to show.

#include "comm/hub_session.h"
#include "game/hub/hub_game.h"
#include "host/object.h"

namespace vendrel {

// A skin without the button could not bring the balance back, so it ignores what the player chose in another module.
bool CBaseHubGame::IsBalanceHidden() {
  return CObject(*this, "button_hidebalance_hide") && StringToInt(GetValue("hidebalance")) != 0;
}

bool CBaseHubGame::IsBalanceReceived() {
  CHubSession& session = GetSession();
  return session.GetGameMode() != GameMode::Real ||
         session.GetPlayer().GetBalance().GetSubBalance(kBalanceReceived) != 0;
}

}  // namespace vendrel
