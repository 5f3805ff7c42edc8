// The menu button, the actions of both kinds of game menu, and the hub's own dialogs that they open.

#include <string_view>

#include "comm/hub_session.h"
#include "features/test_page/cheat_application.h"
#include "game/hub/error_codes.h"
#include "game/hub/hub_state.h"
#include "host/object.h"
#include "host/widgets/menus/menu_manager.h"
#include "vendrel/hub_services.h"

namespace vendrel {
namespace {

// Ties an action's name to its handler. All handlers share one signature, so a single call through
// the member pointer serves every row.
struct MenuAction {
  std::string_view name;
  int (CBaseHubGame::*handler)(const IGraphObject* source, const IQMVar& param);
};

/// Has the host open one of its own windows, which it does when it finds the setting at 1.
int RequestRealMoneyWindow(CBaseHubGame& game, const char* setting) {
  // Outside Real mode the setting is not touched and the player gets an error message instead. The
  // action counts as handled in either case, also without an engine.
  if (game.GetSession().GetGameMode() != GameMode::Real) {
    game.ShowErrorMessageText(kErrorRealMoneyOnly);
  } else if (const CEngine engine{game}) {
    engine->GetSetting(setting).SetInt(1);
  }
  return kHandled;
}

}  // namespace

int CBaseHubGame::OnGameMenuAction(const IGraphObject* source, const IQMVar& param) {
  // A new action needs only a row here and a handler of this signature. Names are compared
  // exactly, including case, and the first match wins.
  static constexpr MenuAction kActions[] = {
      {"help", &CBaseHubGame::OnHelpButton},
      {"onlinesupport", &CBaseHubGame::OnOnlineSupportButton},
      {"options", &CBaseHubGame::OnOptionsButton},
      {"reportissue", &CBaseHubGame::OnReportIssueButton},
      {"gamehistory", &CBaseHubGame::OnGameHistoryButton},
      {"autoplay", &CBaseHubGame::OnAutoplayButton},
      {"player", &CBaseHubGame::OnPlayerProfileAction},
      {"online_players", &CBaseHubGame::OnOnlinePlayersAction},
      {"mobilegame", &CBaseHubGame::OnMobileGameButton},
      {"tutorial", &CBaseHubGame::OnTutorialButton},
      {"cheat", &CBaseHubGame::ShowCheatWindow},
      {"vendrel", &CBaseHubGame::OnVendrelButton},
      {"chat", &CBaseHubGame::OnChatOpen},
  };
  const std::string_view name = param.GetString();
  for (const MenuAction& action : kActions) {
    if (action.name == name) return (this->*action.handler)(source, param);
  }
  // Reached when no row matches the string value: the action may also come as a child "action" of
  // the parameter, and only "contactus" is taken in that form. Anything else is reported as not
  // handled.
  if (VarToString(param.FindChild("action")) == "contactus") return OnContactUsButton(source, param);
  return kNotHandled;
}

int CBaseHubGame::OnPlayerProfileAction(const IGraphObject*, const IQMVar&) {
  return RequestRealMoneyWindow(*this, "show_player_profile");
}

int CBaseHubGame::OnOnlinePlayersAction(const IGraphObject*, const IQMVar&) {
  return RequestRealMoneyWindow(*this, "show_online_players");
}

int CBaseHubGame::ShowCheatWindow(const IGraphObject*, const IQMVar&) {
  // Without a test page nothing opens, yet the action still counts as handled.
  if (state_->features.test_page) state_->features.test_page->ShowWindow();
  return kHandled;
}

// Gives null while there is no menu manager, so callers have to test the result, as OnMenuButton
// does.
CMenu* CBaseHubGame::FindMenu(const std::string& name) {
  const CMenuManager* menus = state_->features.menu_manager.get();
  return menus ? menus->FindMenu(name) : nullptr;
}

int CBaseHubGame::OnMenuButton(const IGraphObject*, const IQMVar&) {
  PlayClickSound();
  if (CMenu* menu = FindMenu("game_menu")) {
    // The items are brought up to date before the toggle, so the menu does not open with stale
    // ones.
    UpdateGameMenuItems(menu);
    menu->Toggle();
  }
  return kHandled;
}

// Returns -1 without a hub, otherwise the result of OpenOptions. When the root has no window
// object, a default Point stands in for the position. The size travels as a point, with the width
// as x and the height as y.
int CBaseHubGame::RequestHubOptions() {
  CHubHandle* hub = GetHubServices();
  if (!hub) return -1;
  const CObject root(*this, kRootName);
  const auto window = root.GetWindowObject();
  const Point position = window ? window->GetWindowPosition() : Point{};
  const Size size = root.GetSize();
  return hub->OpenOptions(VarMap({
      {"windowpos", CQMVarPoint(position.x, position.y)},
      {"windowsize", CQMVarPoint(size.width, size.height)},
      {"ambient_tracks", CEngine(*this).HasSetting("dl_template") || UsesAmbientTracks()},
  }));
}

int CBaseHubGame::OnPlayRealMoneyButton(const IGraphObject*, const IQMVar&) {
  PlayClickSound();
  CHubHandle* hub = GetHubServices();
  // The login is forced into real mode, so it is requested only from another mode; in Real mode
  // the click makes just its sound.
  if (hub && GetSession().GetGameMode() != GameMode::Real) {
    hub->RequestLogin(VarMap({{"forced", 1}, {"login", VarMap({{"mode", "real"}})}}));
  }
  return kHandled;
}

int CBaseHubGame::OnOnlineSupportButton(const IGraphObject*, const IQMVar&) {
  // Tracked before the hub is looked up, so the click is counted even when there is no hub to open
  // the support.
  TrackEvent(kTrackClient, "Online support", "Click", "", kNoTrackValue);
  PlayClickSound();
  if (CHubHandle* hub = GetHubServices()) hub->OpenOnlineSupport();
  return kHandled;
}

}  // namespace vendrel
