// The way of an event through the hub game.

#include "game/routing.h"

#include "core/case_map.h"
#include "features/flash/flash_mini_game.h"
#include "features/game_master/game_master.h"
#include "features/notifications/notifications.h"
#include "features/promo_banner/promo_banner.h"
#include "features/reality_check/reality_check.h"
#include "features/report_issue/report_issue.h"
#include "features/side_bar/side_bar.h"
#include "features/slot_limits/slot_limits.h"
#include "features/test_page/cheat_application.h"
#include "features/uk_autoplay/uk_autoplay.h"
#include "game/deposit/dunmarrow_deposit.h"
#include "game/deposit/quick_deposit.h"
#include "game/hub/hub_state.h"
#include "game/table/table_balance.h"
#include "host/object.h"
#include "host/widgets/menus/menu_manager.h"
#include "host/widgets/popup_window.h"

namespace vendrel {

int CBaseHubGame::RouteToHandlers(const IGraphObject* source, Event event, const IQMVar& param) {
  // These come before the menus, which close at any click outside them.
  static constexpr Route<CBaseHubGame> kFirstRoutes[] = {
      {Event::Timer, kRootName, &CBaseHubGame::OnTimer},
      {Event::Click, "button_menu", &CBaseHubGame::OnMenuButton},
  };
  if (OfferToFeatures(source, event, param)) return kHandled;
  if (const auto answer = RouteEvent(*this, *this, kFirstRoutes, source, event, param)) return *answer;
  if (OfferToMenusAndMovie(source, event, param)) return kHandled;
  if (const auto answer = RouteByName(source, event, param)) return *answer;
  const int answer = CBaseGame::RouteToHandlers(source, event, param);
  if (answer != kNotHandled || event != Event::Click || !state_->jackpot_win.shown) return answer;
  HideJackpotWin();
  return kHandled;
}

bool CBaseHubGame::OfferToFeatures(const IGraphObject* source, Event event, const IQMVar& param) {
  bool taken = false;
  const auto offer = [&](const auto& feature) {
    if (feature && !taken) taken = feature->OnObjectEvent(source, event, param) != kNotHandled;
  };
  const HubState::Features& features = state_->features;
  offer(features.quick_deposit);
  offer(state_->balances.table);
  offer(features.operator_deposit);
  offer(features.side_bar);
  offer(features.promo_banner);
  offer(features.reality_check);
  offer(features.popup_window);
  offer(features.notifications);
  offer(features.test_page);
  offer(state_->balances.slot_limits);
  offer(state_->balances.uk_autoplay);
  offer(features.game_master);
  if (taken || !features.report_issue) return taken;
  return features.report_issue->OnReportIssueEvent(source, event, param) != kNotHandled;
}

bool CBaseHubGame::OfferToMenusAndMovie(const IGraphObject* source, Event event, const IQMVar& param) {
  const HubState::Features& features = state_->features;
  if (features.menu_manager && features.menu_manager->OnEvent(source, event, param)) return true;
  return features.mini_game && features.mini_game->OnObjectEvent(source, event, param) == kHandled;
}

std::optional<int> CBaseHubGame::RouteByName(const IGraphObject* source, Event event, const IQMVar& param) {
  static constexpr Route<CBaseHubGame> kRoutes[] = {
      {Event::Close, kRootName, &CBaseHubGame::OnExitButton},
      {Event::Close, "window_funnotice", &CBaseHubGame::OnFunNoticeCancel},
      {Event::Close, "window_playforreal", &CBaseHubGame::OnPlayForRealCancel},
      {Event::Close, "window_chat", &CBaseHubGame::OnChatClose},
      {Event::GameMenuAction, kRootName, &CBaseHubGame::OnGameMenuAction},
      {Event::Click, "button_return", &CBaseHubGame::OnExitButton},
      {Event::Click, "button_exit", &CBaseHubGame::OnExitButton},
      {Event::Click, "button_options", &CBaseHubGame::OnOptionsButton},
      {Event::Click, "button_vendrel", &CBaseHubGame::OnVendrelButton},
      {Event::Click, "button_help", &CBaseHubGame::OnHelpButton},
      {Event::Click, "button_onlinesupport", &CBaseHubGame::OnOnlineSupportButton},
      {Event::Click, "button_playrealmoney", &CBaseHubGame::OnPlayRealMoneyButton},
      {Event::Click, "button_compoints", &CBaseHubGame::OnCompointsButton},
      {Event::Click, "window_inactivity_timeout_ok", &CBaseHubGame::OnInactivityOk},
      {Event::Click, "window_inactivity_timeout_cancel", &CBaseHubGame::OnInactivityCancel},
      {Event::Click, "window_funnotice_ok", &CBaseHubGame::OnFunNoticeOk},
      {Event::Click, "window_funnotice_cancel", &CBaseHubGame::OnFunNoticeCancel},
      {Event::Click, "window_playforreal_ok", &CBaseHubGame::OnPlayForRealOk},
      {Event::Click, "window_playforreal_cancel", &CBaseHubGame::OnPlayForRealCancel},
      {Event::Click, "button_chat", &CBaseHubGame::OnChatOpen},
      {Event::Click, "window_chat_ok", &CBaseHubGame::OnChatSend},
      {Event::Click, "window_chat_cancel", &CBaseHubGame::OnChatClose},
      {Event::Click, "button_cheat_send", &CBaseHubGame::OnCheatSend},
      {Event::Click, "button_autoplay", &CBaseHubGame::OnAutoplayButton},
      {Event::Click, "button_activategame", &CBaseHubGame::OnActivateGameButton},
      {Event::AnimationEnd, "infobar_anim*", &CBaseHubGame::OnInfoBarAnimationEnd},
      {Event::Click, "infobar_text*", &CBaseHubGame::OnInfoBarText},
      {Event::OpenPageRequest, kRootName, &CBaseHubGame::OnRootEvent2154},
      {Event::Close, "custompage*", &CBaseHubGame::OnCustomPageEvent},
      {Event::PageCommand, "custompage*", &CBaseHubGame::OnCustomPageBrowserCommand},
      {Event::Resize, "custompage*", &CBaseHubGame::OnCustomPageBrowserResize},
      {Event::Click, "custompage_ok*", &CBaseHubGame::OnCustomPageOk},
      {Event::Click, "button_mobilegame_vendrel", &CBaseHubGame::OnMobileGameButton},
      {Event::Click, "button_tutorial_launch", &CBaseHubGame::OnTutorialButton},
      {Event::Click, "button_panic", &CBaseHubGame::OnPanicButton},
      {Event::Click, "button_panic_ok", &CBaseHubGame::OnPanicOk},
      {Event::Click, "button_panic_cancel", &CBaseHubGame::OnPanicCancel},
      {Event::Click, "button_hidebalance_hide", &CBaseHubGame::OnHideBalanceButton},
      {Event::Click, "button_hidebalance_show", &CBaseHubGame::OnHideBalanceButton},
      {Event::Click, "button_askdeposit_ok", &CBaseHubGame::OnAskDepositOk},
      {Event::Click, "button_askdeposit_cancel", &CBaseHubGame::OnAskDepositCancel},
      {Event::Click, "button_contactus", &CBaseHubGame::OnContactUsButton},
      {Event::Click, "window_contactus_ok", &CBaseHubGame::OnContactUsClose},
      {Event::Click, "window_contactus_cancel", &CBaseHubGame::OnContactUsClose},
      {Event::Click, "window_onlinecontactus2_ok", &CBaseHubGame::OnOnlineContactUs2Ok},
      {Event::Click, "window_onlinecontactus_ok", &CBaseHubGame::OnOnlineContactUsOk},
      {Event::HideBalanceChanged, kRootName, &CBaseHubGame::OnRootEvent2155},
      {Event::PageCommand, "onlinecontactus2_browser", &CBaseHubGame::OnOnlineContactUs2BrowserCommand},
      {Event::PageCommand, "onlinecontactus_browser", &CBaseHubGame::OnOnlineContactUsBrowserCommand},
      {Event::Close, "window_onlinecontactus2", &CBaseHubGame::OnOnlineContactUs2Ok},
      {Event::Close, "window_onlinecontactus", &CBaseHubGame::OnOnlineContactUsOk},
      {Event::IdleQuery, kRootName, &CBaseHubGame::OnRootEvent2159},
  };
  return RouteEvent(*this, *this, kRoutes, source, event, param);
}

int CBaseHubGame::OnCommand(const IGraphObject* source, const IQMVar& command) {
  const HubState::Features& features = state_->features;
  if (features.popup_window && features.popup_window->OnBrowserCommand(source, command) != kNotHandled) return kHandled;
  if (features.game_master && features.game_master->OnGameMasterCommand(source, command) != kNotHandled) {
    return kHandled;
  }
  if (Utf8ToLower(command.FindChild("command").GetString()) == "history") {
    return OnGameHistoryButton(source, command);
  }
  return CBaseGame::OnCommand(source, command);
}

}  // namespace vendrel
