// Opening and closing the game master, and the commands of its page.

#include "features/game_master/game_master.h"

#include <optional>

#include "comm/hub_session.h"
#include "comm/promotions_lock.h"
#include "game/base/lobby.h"
#include "game/hub/error_codes.h"
#include "game/hub/hub_game.h"
#include "game/routing.h"
#include "host/object.h"

namespace vendrel {

// Both browsers share one handler, so a page's commands work alike in the large and the small
// window. An event without a matching route comes back as kNotHandled.
int CGameMaster::OnObjectEvent(const IGraphObject* source, Event event, const IQMVar& param) {
  static constexpr Route<CGameMaster> kRoutes[] = {
      {Event::Click, "button_gamemaster_close", &CGameMaster::OnCloseButton},
      {Event::Click, "button_gamemaster", &CGameMaster::OnOpenButton},
      {Event::PageCommand, kGameMasterBrowser, &CGameMaster::OnBrowserCommand},
      {Event::PageCommand, "window_gamemaster_browser_small", &CGameMaster::OnBrowserCommand},
  };
  return RouteEvent(game_, *this, kRoutes, source, event, param).value_or(kNotHandled);
}

int CGameMaster::Update(const IGraphObject*, const IQMVar&) {
  // Taken before the data is looked at, so that a template arriving in this turn is already in
  // place when the page is built from it.
  TakeDownload();
  if (game_.GetSession().GetFlag("gamemaster_received")) OnDataReceived();
  return kNotHandled;
}

int CGameMaster::SetOpen(bool open) {
  // Which window was shown depends on the number of categories, and that is not kept, so closing
  // hides both.
  if (!open) {
    CObject(game_, kGameMasterWindow).SetVisible(false);
    CObject(game_, std::string(kGameMasterWindow) + kGameMasterSmallSuffix).SetVisible(false);
    return kHandled;
  }
  // A download may have ended since the last turn; without this, a click in between would get the
  // error although the template is there.
  TakeDownload();
  if (design_.page_template.empty()) {
    game_.ShowErrorMessage(kErrorSystem, "", "", EmptyVar());
    return kNotHandled;
  }
  // The request goes out only when the lock is had. The page is not built here but in
  // OnDataReceived, once Update sees that the hub has answered.
  if (const CPromotionsLock promotions{game_.GetHubServices()}) {
    CHubSession& session = game_.GetSession();
    promotions->RequestGameMaster(session.GetSessionId(), session.GetModuleCode());
  }
  // Hides what the large browser showed last; the "loaded" command of the new page makes it
  // visible again.
  CObject(game_, kGameMasterBrowser).SetVisible(false);
  return kHandled;
}

void CGameMaster::OnDataReceived() {
  // The data is the hub's and is read under its lock; the page is built from a copy once the lock is let go, as
  // building it calls the host.
  std::optional<CQMVar> data;
  if (const CPromotionsLock promotions{game_.GetHubServices()}) {
    if (const IQMVar* found = promotions->GetGameMaster(game_.GetSession().GetModuleCode())) data.emplace(*found);
  }
  if (data) {
    BuildGameMasterPage(game_, design_, *data);
  } else {
    // Reached when the hub holds nothing for this module, or when the lock was not had.
    SetOpen(false);
  }
}

int CGameMaster::OnOpenButton(const IGraphObject*, const IQMVar&) {
  Track("Display", "DL icon");
  return SetOpen(true);
}

int CGameMaster::OnCloseButton(const IGraphObject*, const IQMVar&) {
  Track("Close", "");
  return SetOpen(false);
}

// Handles the two commands of the page itself, then offers the rest to OnGameMasterCommand and at
// last to the game. The page gets kHandled whatever became of its command.
int CGameMaster::OnBrowserCommand(const IGraphObject* source, const IQMVar& param) {
  const std::string name = VarToString(param.FindChild("command"));
  if (name == "close") {
    OnCloseButton(source, param);
  } else if (name == "loaded") {
    // The sender is the browser to reveal, which serves either size. It is made visible before it
    // gets the focus, and the script then moves the focus into the document.
    const CObject browser(game_, source);
    browser.SetVisible(true);
    browser.SetFocus();
    browser.ExecuteScript("document.body.focus();");
  } else if (OnGameMasterCommand(source, param) == kNotHandled) {
    game_.OnCommand(source, param);
  }
  return kHandled;
}

int CGameMaster::OnGameMasterCommand(const IGraphObject* source, const IQMVar& command) {
  const std::string name = VarToString(command.FindChild("command"));
  const IQMVar& params = command.FindChild("params");
  if (name == "GameMasterOpenGame") {
    const std::string code = VarToExactText(params.FindChild("shortname"));
    // The label joins game and category: code "abc" in category 5 is tracked as "abc/5".
    Track("Open game", code + "/" + VarToExactText(params.FindChild("categoryid")));
    const CQMVar lobby_params = VarMap({{"code", code}, {"showmodes", "1"}});
    QueueLobbyCommand(game_, VarMap({{"command", "switchtogame"}, {"params", lobby_params}}));
    // The switch to the game is only queued, and the window closes at once. Closing goes through
    // the button's handler, so one choice of a game is tracked twice, as "Open game" and as
    // "Close".
    return OnCloseButton(source, command);
  }
  if (name == "GameMasterOpen") {
    // An opening is tracked here only if the sender says where it came from. The command counts as
    // handled even when SetOpen could only show the error.
    if (params.HasChild("source")) Track("Display", VarToExactText(params.FindChild("source")));
    SetOpen(true);
    return kHandled;
  }
  return kNotHandled;
}

void CGameMaster::Track(const std::string& action, const std::string& label) {
  game_.TrackEvent(kTrackClient, "Game master", action, label, kNoTrackValue);
}

}  // namespace vendrel
