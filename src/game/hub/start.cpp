// The hub game's start.

#include "comm/hub_session.h"
#include "comm/openapi/platform.h"
#include "core/strings.h"
#include "features/notifications/notifications.h"
#include "features/side_bar/side_bar.h"
#include "game/deposit/dunmarrow_deposit.h"
#include "game/hub/hub_state.h"
#include "game/hub/info_views.h"
#include "host/object.h"
#include "host/widgets/menus/menu_manager.h"
#include "vendrel/hub_objects.h"
#include "vendrel/hub_services.h"

namespace vendrel {
namespace {

// Chat needs a session that is not offline and has a non-zero type. A non-zero
// "forcechatbuttonvisible" overrides both conditions, even offline.
bool WantsChat(CBaseHubGame& game) {
  CHubSession& session = game.GetSession();
  return (session.GetGameMode() != GameMode::Offline && session.GetSessionType() != 0) ||
         game.GetInt64Option("forcechatbuttonvisible", 0) != 0;
}

/// A skin without a return button keeps its exit button as designed.
void ShowExitButtons(CBaseHubGame& game) {
  const bool has_exit = *game.GetSession().GetModuleExitTo() != '\0';
  // The two buttons are opposites: with a module to return to, the return button shows and the
  // exit button hides. The exit button is touched only if the first call succeeds.
  if (CObject(game, "button_return").SetVisible(has_exit)) CObject(game, "button_exit").SetVisible(!has_exit);
}

void ShowCurrencyTags(CBaseHubGame& game) {
  // For the currency EUR the prefix is "currencytag_EUR", and numbers are appended from 0 up. The
  // first number for which SetVisible fails ends the loop, so a skin must number its tags without
  // gaps.
  const std::string prefix = "currencytag_" + game.GetCurrency();
  int number = 0;
  while (CObject(game, ConcatNumber(prefix, number)).SetVisible(true)) ++number;
}

void QueueStartNotifications(CBaseHubGame& game) {
  if (CEngine(game).HasSetting("gametutorial")) game.GetNotifications().AddNotification("", kTutorialNotification);
  if (game.IsListedInMobileGames()) game.GetNotifications().AddNotification("", kMobileGameNotification);
}

/// A skin with a grey cover of its own needs none from the hub.
void GrayOutPlayMoney(CBaseHubGame& game) {
  CHubHandle* hub = game.GetHubServices();
  // The value is sent for real money too, as false, which takes off a grey state left from before.
  if (hub && !CObject(game, "grayed")) hub->SetGrayed(game.GetSession().GetGameMode() != GameMode::Real);
}

void ReportStart(CBaseHubGame& game) {
  CHubHandle* hub = game.GetHubServices();
  // Both the hub and its reporter may be absent; either way nothing is reported.
  if (CHubObjectReporter* reporter = hub ? hub->ObjectReporter() : nullptr) {
    reporter->ReportStart(game.GetSession().GetModuleCode(), game.GetSession().GetSessionId());
  }
}

}  // namespace

// The skin is prepared and the side bar reset before the base class starts. The updates of buttons
// and info bar follow, and the announcements to hub and platform come last, when the game's own
// start steps are done.
int CBaseHubGame::Start(const IGraphObject* root, const IQMVar& param) {
  PrepareSkin();
  if (state_->features.side_bar) state_->features.side_bar->Reset(root, param);
  CBaseGame::Start(root, param);

  CButton_PlayForRealMoney(*this).Update();
  CObject(*this, "button_compoints").SetVisible(!GetStringOption("compoints_url").empty());
  OnRootEvent2155(nullptr, EmptyVar());
  ResetInactivity(1);
  UpdateInfoBar();
  QueueStartNotifications(*this);
  AnnounceStart(root, param);
  state_->windows.game_history_size = CObject(*this, "window_gamehistory").GetSize();
  return 0;
}

void CBaseHubGame::PrepareSkin() {
  SetChatAvailable(WantsChat(*this));
  CObject(*this, "button_autoplay").SetVisible(IsAutoplayAvailable(0));
  // Makes the first tick show or hide the support buttons.
  GetSession().SetFlag("onlinesupport");
  ShowExitButtons(*this);
  ShowCurrencyTags(*this);
  // Created only when there is none, so that a repeated start keeps the existing manager.
  if (!state_->features.menu_manager) state_->features.menu_manager = CreateMenuManager();
}

void CBaseHubGame::AnnounceStart(const IGraphObject* root, const IQMVar& param) {
  ReportPlayerLocation(GetSession().GetModuleName());
  ShowLoginBannerNow();
  GrayOutPlayMoney(*this);
  if (const auto& deposit = state_->features.operator_deposit) deposit->Close(root, param);
  ReportStart(*this);
  // The handler captures this game by pointer, so it must not be called after the game is gone.
  GetPlatform().AddDialogHandler(openapi::kJackpotWinDialog, [this](const CQMVar& win) { OnJackpotNotification(win); });
}

}  // namespace vendrel
