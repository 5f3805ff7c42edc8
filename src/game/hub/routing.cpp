// The way of an event through the hub game.

#include "game/routing.h"

#include "features/flash/flash_mini_game.h"
#include "game/hub/hub_state.h"
#include "host/object.h"
#include "host/widgets/menus/menu_manager.h"
#include "host/widgets/popup_window.h"

namespace vendrel {

int CBaseHubGame::RouteToHandlers(IGraphObject* source, Event event, const IQMVar& param) {
  // These come before the menus, which close at any click outside them.
  static constexpr Route<CBaseHubGame> kFirstRoutes[] = {
      {Event::Timer, kRootName, &CBaseHubGame::OnTimer},
      {Event::Click, "button_menu", &CBaseHubGame::OnMenuButton},
  };
  if (OfferToFeatures(source, event, param)) return kHandled;
  if (const auto answer = RouteEvent(*this, kFirstRoutes, source, event, param)) return *answer;
  if (OfferToMenusAndMovie(source, event, param)) return kHandled;
  if (const auto answer = RouteByName(source, event, param)) return *answer;
  return CBaseGame::RouteToHandlers(source, event, param);
}

bool CBaseHubGame::OfferToFeatures(IGraphObject* source, Event event, const IQMVar& param) {
  // A feature that passes an event on may still have closed the module over it.
  bool taken = false;
  const auto offer = [&](const auto& feature) {
    if (feature && !taken) taken = feature->OnObjectEvent(source, event, param) != kNotHandled || IsClosed();
  };
  const HubState::Features& features = state_->features;
  offer(features.popup_window);
  return taken;
}

bool CBaseHubGame::OfferToMenusAndMovie(IGraphObject* source, Event event, const IQMVar& param) {
  const HubState::Features& features = state_->features;
  if (features.menu_manager && features.menu_manager->OnEvent(source, event, param)) return true;
  if (features.mini_game && !IsClosed() && features.mini_game->OnObjectEvent(source, event, param) == kHandled)
    return true;
  return IsClosed();
}

std::optional<int> CBaseHubGame::RouteByName(IGraphObject* source, Event event, const IQMVar& param) {
  static constexpr Route<CBaseHubGame> kRoutes[] = {
      {Event::Close, kRootName, &CBaseHubGame::OnExitButton},
      {Event::GameMenuAction, kRootName, &CBaseHubGame::OnGameMenuAction},
      {Event::Click, "button_return", &CBaseHubGame::OnExitButton},
      {Event::Click, "button_exit", &CBaseHubGame::OnExitButton},
      {Event::Click, "button_onlinesupport", &CBaseHubGame::OnOnlineSupportButton},
      {Event::Click, "button_playrealmoney", &CBaseHubGame::OnPlayRealMoneyButton},
      {Event::IdleQuery, kRootName, &CBaseHubGame::OnRootEvent2159},
  };
  return RouteEvent(*this, kRoutes, source, event, param);
}

int CBaseHubGame::OnCommand(IGraphObject* source, const IQMVar& command) {
  const HubState::Features& features = state_->features;
  if (features.popup_window && features.popup_window->OnBrowserCommand(source, command) != kNotHandled) return kHandled;
  return CBaseGame::OnCommand(source, command);
}

}  // namespace vendrel
