// When there is no balance to show: the player has hidden it, or none has arrived yet.

#include "comm/hub_session.h"
#include "core/strings.h"
#include "game/hub/hub_game.h"
#include "host/object_group.h"
#include "host/object_tree.h"

namespace vendrel {
namespace {

constexpr char kHideBalanceButton[] = "button_hidebalance_hide";
/// The hub value that all modules follow.
constexpr char kHideBalanceValue[] = "hidebalance";

}  // namespace

// A skin without the button could not bring the balance back, so it ignores what the player chose in another module.
bool CBaseHubGame::IsBalanceHidden() {
  return CObject(*this, kHideBalanceButton) && StringToInt(GetValue(kHideBalanceValue)) != 0;
}

bool CBaseHubGame::IsBalanceReceived() {
  CHubSession& session = GetSession();
  return session.GetGameMode() != GameMode::Real ||
         session.GetPlayer().GetBalance().GetSubBalance(kBalanceReceived) != 0;
}

int CBaseHubGame::OnHideBalanceButton(const IGraphObject* source, const IQMVar&) {
  PlayClickSound();
  SetHubValue(GetNameSuffix(NameOf(*this, source)) == "hide" ? "1" : "0", kHideBalanceValue);
  CObjects(*this, kRootName, CObjects::kAllModules).SendEvent(Event::HideBalanceChanged);
  return kHandled;
}

int CBaseHubGame::OnRootEvent2155(const IGraphObject*, const IQMVar&) {
  const bool hidden = IsBalanceHidden();
  CObjects(*this, kHideBalanceButton).SetVisible(!hidden);
  CObjects(*this, "button_hidebalance_show").SetVisible(hidden);
  CObjects(*this, "hidebalance_visible").SetVisible(!hidden);
  CObjects(*this, "hidebalance_hidden").SetVisible(hidden);
  OnBalanceChanged(/*instant=*/true);
  return kHandled;
}

}  // namespace vendrel
