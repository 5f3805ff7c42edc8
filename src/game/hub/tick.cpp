// The hub game's share of the 50 ms tick.

#include "comm/server_text.h"
#include "features/flash/flash_mini_game.h"
#include "features/game_master/game_master.h"
#include "features/promo_banner/promo_banner.h"
#include "features/reality_check/reality_check.h"
#include "features/report_issue/report_issue.h"
#include "features/side_bar/side_bar.h"
#include "game/deposit/dunmarrow_deposit.h"
#include "game/deposit/quick_deposit.h"
#include "game/hub/chat_bubble_trigger.h"
#include "game/hub/hub_state.h"
#include "game/hub/round_counter.h"
#include "game/hub/timeout_trigger.h"
#include "game/table/table_balance.h"
#include "host/engine_handle.h"
#include "host/widgets/popup_window.h"

namespace vendrel {

int CBaseHubGame::OnTimer(const IGraphObject* root, const IQMVar& param) {
  using Step = void (*)(CBaseHubGame& game, Tick& tick);
  // The table's order is the order of execution. Packets are pumped before the session flags and
  // the inactivity check, so those two see what the packets of the same tick have changed. The
  // lambdas capture nothing, which lets them convert to plain function pointers; whatever a step
  // needs has to come through the game or the Tick.
  static constexpr Step kSteps[] = {
      [](CBaseHubGame& game, Tick& tick) { game.CBaseGame::OnTimer(tick.source, tick.param); },
      [](CBaseHubGame& game, Tick&) { game.OnBalanceChanged(/*instant=*/true); },
      [](CBaseHubGame& game, Tick&) { game.ReportCloseState(/*closing=*/false); },
      [](CBaseHubGame& game, Tick& tick) { game.PumpPackets(tick); },
      [](CBaseHubGame& game, Tick&) { game.PumpAdditionalSessions(); },
      [](CBaseHubGame& game, Tick&) { game.UpdateClientClock(); },
      [](CBaseHubGame& game, Tick&) { game.UpdateSessionDuration(); },
      [](CBaseHubGame& game, Tick&) { game.TickChatBubbles(); },
      [](CBaseHubGame& game, Tick& tick) { game.ServeSessionFlags(tick); },
      [](CBaseHubGame& game, Tick& tick) { game.CheckInactivity(tick); },
      [](CBaseHubGame& game, Tick&) { game.CompleteUrlPackRequests(); },
      [](CBaseHubGame& game, Tick&) { game.CompleteHubRequests(); },
      [](CBaseHubGame& game, Tick& tick) { tick.Update(game.state_->features.quick_deposit); },
      [](CBaseHubGame& game, Tick& tick) { tick.Update(game.state_->features.operator_deposit); },
      [](CBaseHubGame& game, Tick& tick) { tick.Update(game.state_->features.side_bar); },
      [](CBaseHubGame& game, Tick& tick) { tick.Update(game.state_->features.popup_window); },
      [](CBaseHubGame& game, Tick& tick) { tick.Update(game.state_->features.mini_game); },
      [](CBaseHubGame& game, Tick& tick) {
        if (CTableBalance* table = game.GetTableBalance()) table->RedrawTexts(tick.source, tick.param);
      },
      [](CBaseHubGame& game, Tick& tick) { tick.Update(game.state_->features.promo_banner); },
      [](CBaseHubGame& game, Tick& tick) { tick.Update(game.state_->features.reality_check); },
      [](CBaseHubGame& game, Tick& tick) { tick.Update(game.state_->features.game_master); },
      [](CBaseHubGame& game, Tick& tick) { game.GetRoundCounter()->OnRound(tick.source, tick.param); },
      [](CBaseHubGame& game, Tick&) {
        if (const auto& report = game.state_->features.report_issue) report->UpdateReportIssueState();
      },
      [](CBaseHubGame& game, Tick&) { game.ServeRemoteControl(); },
      [](CBaseHubGame& game, Tick&) { game.ServeScheduledRealityCheck(); },
  };
  Tick tick{root, param};
  for (const Step step : kSteps) {
    // Tested before each step, so a step that sets ended keeps the later ones from running, for
    // instance when it has made the game unfit for further work.
    if (tick.ended) break;
    step(*this, tick);
  }
  return kHandled;
}

void CBaseHubGame::TickChatBubbles() {
  // The loop walks the live container, so a bubble's Tick must not erase its own entry.
  for (const auto& [id, bubble] : state_->chat.bubbles) bubble->Tick();
}

void CBaseHubGame::CheckInactivity(Tick& tick) {
  if (!state_->inactivity.watching) return;
  // As this happens on each busy tick, the time-out runs anew from the last tick on which the game
  // was not idle.
  if (!IsIdle()) {
    // The time-out only counts between rounds.
    ResetInactivity();
    return;
  }
  // Takes the same path as the window's OK button. The game was found idle just above, so
  // OnInactivityOk normally goes on to leave. The trigger is used without a null test: watching
  // may be on only while there is one.
  if (GetTimeoutTrigger()->Tick()) OnInactivityOk(tick.source, tick.param);
}

// A request that finds the game busy stays for a later tick.
void CBaseHubGame::ServeScheduledRealityCheck() {
  const CEngine engine(*this);
  // Only the exact value 1 counts as a request, and only in a real game. Otherwise the setting is
  // left alone, so a request made earlier is served once real_game is set.
  if (engine.GetSetting(kScheduledCheckSetting).GetInt() != 1 || !state_->play.real_game) return;
  // reality_check_at_once lets the message interrupt a round; without it the request waits for an
  // idle tick.
  if (!IsIdle() && !state_->play.reality_check_at_once) return;
  const std::string text = VarToString(engine.GetSetting(kScheduledCheckTextSetting));
  ShowHubMessage(text, engine.GetSetting(kScheduledCheckParamsSetting));
  // Cleared last, after text and parameters have been used. The early returns above leave it at 1,
  // which is what makes a later tick try again.
  engine->GetSetting(kScheduledCheckSetting).SetInt(0);
}

}  // namespace vendrel
