// The mini game's making, its events and its calls into the movie.

#include "features/flash/flash_mini_game.h"

#include <utility>

#include "comm/hub_session.h"
#include "core/tags.h"
#include "features/flash/flash_method.h"
#include "game/base/lobby.h"
#include "game/base/object_helpers.h"
#include "game/hub/hub_game.h"
#include "game/routing.h"

namespace vendrel {
namespace {

/// The version of the set of methods, by which a movie knows what it may call.
constexpr int kMethodsVersion = 81;
constexpr int kPromoBannerRetryMs = 500;

/// Adds what only the module knows to the texts that the movie reads.
void PublishMovieTexts(CBaseHubGame& game) {
  // All values are worked out first, so nothing but the writing happens while `texts` refers into
  // the host's settings.
  CHubSession& session = game.GetSession();
  const std::string currency = session.GetCurrency();
  // An empty text in place of the amount leaves just what the format puts around it.
  const std::string symbol = FormatWithTag(game.GetCurrencySetting("format_currency"), "amount", "");
  // The option alone is not enough: outside real mode the movie reads useGSB as 0.
  const bool window_balance = game.GetInt64Option("windowbalance", 0) != 0 && session.GetGameMode() == GameMode::Real;
  const bool table_balance = game.IsTableBalanceInUse();

  const CEngine engine(game);
  if (!engine) return;
  IQMVar& texts = engine->GetSetting(kFlashTexts);
  // An entry that exists is reused, so publishing again replaces these values and leaves the
  // setting's other texts alone.
  texts.GetOrCreateChild("currency").SetString(currency.c_str());
  texts.GetOrCreateChild("currency_symbol").SetString(symbol.c_str());
  texts.GetOrCreateChild("dlVersion").SetInt(kMethodsVersion);
  texts.GetOrCreateChild("useGSB").SetInt(window_balance ? 1 : 0);
  texts.GetOrCreateChild("usetablebalance").SetInt(table_balance ? 1 : 0);
}

/// Empty when the settings name no movie.
std::string ChooseMovieAddress(CBaseHubGame& game) {
  // A full address wins; the local setting is read only when there is none.
  if (std::string url = game.GetStringOption("flash_minigame_url"); !url.empty()) return url;
  // The setting brings its own slash.
  const std::string local = game.GetStringOption("flash_minigame_local");
  // Without the check for an empty setting, the bare data address would pass for a movie's
  // address.
  return local.empty() ? local : MakeServerUrl(game, "data") + local;
}

}  // namespace

std::unique_ptr<CFlashMiniGame> CFlashMiniGame::Create(CBaseHubGame& game, const std::string& object_name) {
  const CObject object(game, object_name);
  if (!object.GetFlashObject()) return nullptr;
  // std::make_unique could not call the private constructor.
  return std::unique_ptr<CFlashMiniGame>(new CFlashMiniGame(game, object_name, object.host()));
}

CFlashMiniGame::CFlashMiniGame(CBaseHubGame& game, std::string object_name, const IGraphObject* flash_object)
    : game_(game),
      object_name_(std::move(object_name)),
      flash_object_(game, flash_object),
      jackpots_(game.GetHubServices(), game.GetSession().GetGameMode(), game) {
  PublishMovieTexts(game_);
  // The loading state is true from the start, so its clock has to start here too.
  state_.load.since = CEngine(game_).GetTime();
  UpdateInfoBarCover();
  SetMovieUrl(ChooseMovieAddress(game_));
  ShowFreeSpinBonusIcon(false, false);
}

CObject CFlashMiniGame::FlashObject() const {
  return CObject(game_, flash_object_.get());
}

int CFlashMiniGame::OnObjectEvent(const IGraphObject* source, Event event, const IQMVar& param) {
  // Compared here because the object's name is known only at run time, while the table below is
  // constant. A Flash event from another object falls through to that table, which has no row for
  // it, and so ends as not handled.
  if ((event == Event::FlashCall || event == Event::FlashResult) && NameOf(game_, source) == object_name_) {
    return event == Event::FlashCall ? OnFlashCall(source, param) : OnFlashCallResult(source, param);
  }
  static constexpr Route<CFlashMiniGame> kRoutes[] = {
      {Event::MessageBoxClosed, kRootName, &CFlashMiniGame::OnDialogClosed},
      {Event::Click, kFreeSpinIcon, &CFlashMiniGame::OnFsbIconButton},
      {Event::Click, "button_notification_freespin_bonus", &CFlashMiniGame::OnFsbNotificationButton},
      {Event::Click, "freespin_bonus_info_close", &CFlashMiniGame::CloseFsbInfoWindow},
      {Event::Click, kChipIcon, &CFlashMiniGame::OnChipIconButton},
      {Event::Click, "window_vennabrixs_bubble_close", &CFlashMiniGame::CloseChipBubble},
      {Event::Close, kFreeSpinInfoWindow, &CFlashMiniGame::CloseFsbInfoWindow},
      {Event::Timer, kChipBubble, &CFlashMiniGame::CloseChipBubble},
  };
  return RouteEvent(game_, *this, kRoutes, source, event, param).value_or(kNotHandled);
}

int CFlashMiniGame::OnFlashCall(const IGraphObject*, const IQMVar& param) {
  OnFlashMethodCall(*this, param);
  return kHandled;
}

int CFlashMiniGame::OnFlashCallResult(const IGraphObject*, const IQMVar& param) {
  // Results of other functions are dropped, but still count as handled.
  if (VarToString(param.FindChild("tag")) != "flBeforeExit") return kHandled;
  if (param.FindChild("result").GetInt() == 1) {
    Exit();
  } else {
    // Any answer but 1 calls the exit off; otherwise every later turn would ask to leave again.
    state_.movie.exit_pending = false;
  }
  return kHandled;
}

int CFlashMiniGame::OnDialogClosed(const IGraphObject*, const IQMVar& param) {
  // Only a box that was opened with the movie's dialog id is reported to it; other boxes close
  // without a word to the movie.
  if (const IQMVar& opened_with = param.FindChild("param"); opened_with.HasChild(kFlashDialogId)) {
    CallFlash("flDialogClosed", VarList({opened_with.FindChild(kFlashDialogId), param.FindChild("closeaction_positive"),
                                         param.FindChild("donotshow")}));
  }
  // Not handled even for the movie's own box, so this method never claims the event.
  return kNotHandled;
}

void CFlashMiniGame::Exit() {
  // Set before the call, so that an answer of the movie that clears the flag while the call still
  // runs is not overwritten.
  state_.movie.exit_pending = true;
  game_.LeaveToExitModule();
}

void CFlashMiniGame::CallFlash(const std::string& function, const IQMVar& arguments) {
  CQMVar result;
  // The answer that matters here, the one to flBeforeExit, comes as a FlashResult event instead.
  CallFlashFunction(FlashObject(), function, arguments, result);
}

void CFlashMiniGame::CallSlotLimitsSet() {
  CallFlash("flSlotLimitsSet");
}

void CFlashMiniGame::CallSlotLimitsUpdateInfo(const std::string& timer, const std::string& session_balance,
                                              const std::string& total_bets, const std::string& total_wins) {
  // The entries become the function's arguments in this order, so the movie has to agree with any
  // change of it.
  CallFlash("flSlotLimitsUpdateInfo", VarList({timer, session_balance, total_bets, total_wins}));
}

void CFlashMiniGame::CallSetSlotAutoplayLimits(std::int64_t loss_limit, std::int64_t single_win_limit,
                                               bool stop_on_jackpot) {
  CallFlash("flSetSlotAutoplayLimits", VarList({loss_limit, single_win_limit, stop_on_jackpot}));
}

void CFlashMiniGame::CallExitSlotAutoplayLimitsDlg() {
  CallFlash("flExitSlotAutoplayLimitsDlg");
}

void CFlashMiniGame::ShowGamePromoBanner(const IQMVar& arguments) {
  if (state_.movie.registered) return CallFlash("flShowGamePromoBanner", arguments);
  // Each try that finds the movie unregistered sets up the next one, without a limit: a movie that
  // registers after 1200 ms gets its banner at the third retry, after about 1500 ms. The arguments
  // travel with the callback and come back as `kept`, while `this` is a bare pointer that must
  // still be valid then.
  game_.AddCallback(
      kPromoBannerRetryMs, [this](const IQMVar& kept) { ShowGamePromoBanner(kept); }, arguments);
}

void CFlashMiniGame::SendFocus() {
  // Nothing is kept for later, so the focus has to be sent again once the movie has registered.
  if (!state_.movie.registered) return;
  const auto root = CObject(game_, kRootName).GetWindowObject();
  // Without a root window the game does not count as minimized, and its being active decides
  // alone.
  const bool minimized = root && root->GetState() == WindowState::Minimized;
  CallFlash("flSetFocus", VarList({game_.IsActive() && !minimized}));
}

}  // namespace vendrel
