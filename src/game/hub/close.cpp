// Closing the module, and the reasons not to.

#include <optional>
#include <string_view>

#include "comm/hub.h"
#include "comm/hub_session.h"
#include "features/flash/flash_mini_game.h"
#include "features/help/help_window.h"
#include "features/slot_limits/slot_limits.h"
#include "game/hub/error_codes.h"
#include "game/hub/hub_state.h"
#include "host/object.h"
#include "vendrel/hub_objects.h"

namespace vendrel {
namespace {

// The results of Close: whether the module may go now or has to stay open for the time being.
constexpr int kMayClose = 0;
constexpr int kHeldBack = 1;

struct BetsAndWins {
  std::int64_t bets = 0;
  std::int64_t wins = 0;
};

/// The caller holds the hub lock.
std::optional<BetsAndWins> GetSessionTotals(CBaseHubGame& game) {
  // Once the slot limits' dialog has been requested, their own totals are used and the hub's
  // statistics are not consulted.
  const CSlotLimits* limits = game.GetSlotLimits();
  if (limits && limits->WasDialogRequested()) return BetsAndWins{limits->GetTotalBets(), limits->GetTotalWins()};

  // The hub's statistics are read under its lock, which nothing that shows them may hold.
  const CHubLock lock(game.GetHubServices());
  // The totals are copied out, so the lock taken above has been released by the time
  // ShowBetsAndWins formats and shows them.
  CHubStatistics* statistics = game.GetSession().GetStatistics();
  if (!statistics) return std::nullopt;
  return BetsAndWins{statistics->GetBetTotal(0), statistics->GetWinTotal(0)};
}

/// Lets the game advisor know that a game which it launched is gone.
void RecordForGameAdvisor(const CEngine& engine, const IQMVar& custom, bool forced) {
  constexpr char kClosedGames[] = "game_advisor_closed_games";
  // Only a session that carries a "launchedindex" is recorded; for others the list stays as it is.
  if (!engine || !custom.HasChild("launchedindex")) return;
  // The session's values may go in a call nested in the host's next call, so what is needed of them is copied first.
  const CQMVar launched(custom.FindChild("launchedindex"));
  // The list is copied, extended and written back whole. The child count is the index just past
  // the end, so with two entries the new one goes to index 2.
  CQMVar games(engine.GetSetting(kClosedGames));
  games.GetOrCreateChildAt(games.GetChildCount()) = VarMap({{"launchedindex", launched}, {"forced", forced}});
  engine->GetSetting(kClosedGames).Assign(games);
}

void RequestReloginIfConfigured(CBaseHubGame& game) {
  CHubHandle* hub = game.GetHubServices();
  if (!hub || !CEngine(game).GetSetting("login").HasChild("relogin_on_game_close")) return;
  // A second condition besides the setting: the session's "lobby_game" value must not be empty.
  if (*game.GetSession().GetCustom("lobby_game") != '\0') hub->RequestLogin(VarMap({{"forced", 1}}));
}

}  // namespace

// Decides in a fixed order. A module that has already left may close without further ado, a round
// in progress holds back a close that is not forced, and a forced one is held back only to wait
// for a reconnect. Whatever passes these checks goes through CloseNow.
int CBaseHubGame::Close(const std::string& target, const IQMVar& data) {
  if (HasLeft()) return kMayClose;
  const bool forced = GetSession().GetVars().FindChild("shutdown").FindChild("forced").GetInt() != 0;
  // A forced shutdown skips this test, so it can end the module in the middle of a round.
  if (!forced && !IsIdle()) {
    GetSession().SetFlag("shutdown.cancel");
    CancelClose(target, data);
    ShowErrorMessageText(kErrorRoundInProgress);
    return kHeldBack;
  }
  if (forced && CanWaitForReconnect()) {
    WaitForReconnect(target, data);
    return kHeldBack;
  }
  // Exit data with at least one child keeps CloseNow from recording the game for the game advisor.
  CloseNow(forced, data.GetChildCount() != 0);
  return kMayClose;
}

int CBaseHubGame::CancelClose(const std::string& target, const IQMVar& data) {
  GetSession().SetFlag("shutdown.cancel");
  const CEngine engine(*this);
  // Without an engine there is nobody to ask, and the result is -1. Close ignores it and reports
  // the module as held back either way.
  return engine ? engine->CancelLeave(target.c_str(), data) : -1;
}

// Waiting makes sense only if the engine's state is "disconnect" and reconnecting has not been
// disabled there. The module must allow it as well, and so must a Flash mini game if one is open;
// without one, the module's answer decides.
bool CBaseHubGame::CanWaitForReconnect() {
  const CEngine engine(*this);
  const IQMVar& reconnect = engine.GetSetting("reconnect");
  if (std::string_view(reconnect.FindChild("state").GetString()) != "disconnect") return false;
  if (reconnect.FindChild("reconnect_disabled").GetInt() != 0) return false;
  const CFlashMiniGame* mini_game = GetFlashMiniGame();
  return IsReconnectAllowed() && (!mini_game || mini_game->IsReconnectAllowed());
}

// The session flag "reconnect" ends the wait.
void CBaseHubGame::WaitForReconnect(const std::string& target, const IQMVar& data) {
  if (const CEngine engine{*this}) {
    // Enters this session under its id in the engine's list of waiting sessions, creating the list
    // if needed.
    IQMVar& waiting = engine->GetSetting("reconnect").GetOrCreateChild("sessions");
    waiting.GetOrCreateChild(GetSession().GetSessionId()).SetInt(1);
  }
  GetSession().SetFlag("shutdown.skip");
  CancelClose(target, data);
  OnDisconnect();
  if (CFlashMiniGame* mini_game = GetFlashMiniGame()) mini_game->CallFlash("flOnDisconnect");
}

// The steps depend on their order: the session's values must be in the parameters before the game
// advisor's record is made, as that reads "custom" from there. The totals are shown before the
// game's own OnGameClose runs.
void CBaseHubGame::CloseNow(bool forced, bool has_exit_data) {
  ReportCloseState(/*closing=*/true);
  ShowBetsAndWins();
  OnGameClose();
  ReportPlayerLocation("");
  StopMusic();
  // The host reads the session's last state from the parameters.
  SetParams(GetSession().GetVars());
  if (!has_exit_data) RecordForGameAdvisor(CEngine(*this), GetParams().FindChild("custom"), forced);
  if (const auto& help = state_->features.help_window) help->ReleaseView();
  // An optional farewell, shown after the totals.
  if (!state_->play.close_text.empty()) ShowHubMessage(state_->play.close_text);
  RequestReloginIfConfigured(*this);
}

void CBaseHubGame::ShowBetsAndWins() {
  // Needs both a non-zero option and a skin that has the "gameinfobar_cover" object; otherwise the
  // totals are not even collected.
  if (GetInt64Option("show_bets_and_wins_on_game_close", 0) == 0 || !CObject(*this, "gameinfobar_cover")) return;
  const std::optional<BetsAndWins> totals = GetSessionTotals(*this);
  // No totals means that there are no statistics, so nothing is shown rather than zeros.
  if (!totals) return;
  const std::string text = GetStringOption("txt_bets_and_wins_on_game_close");
  ShowHubMessage(FormatWithTags(text, {{"bets", FormatAmount(totals->bets)}, {"wins", FormatAmount(totals->wins)}}));
}

}  // namespace vendrel
