// What the hub game does for a slot game: it links the slot limits and the autoplay limits to the server and the movie.

#include "game/hub/slot_game.h"

#include <memory>
#include <utility>

#include "comm/hub_session.h"
#include "features/flash/flash_mini_game.h"
#include "features/slot_limits/slot_limits.h"
#include "features/uk_autoplay/uk_autoplay.h"
#include "game/hub/hub_state.h"
#include "host/object.h"
#include "vendrel/packet.h"

namespace vendrel {
namespace {

bool HasReelSettings(const CEngine& engine) {
  return engine.HasSetting("reels") || engine.HasSetting("reel0") || engine.HasSetting("machinetype") ||
         engine.HasSetting("paylines");
}

}  // namespace

bool HasFlashGame(CBaseHubGame& game) {
  return static_cast<bool>(CObject(game, "flash").GetFlashObject());
}

bool NeedsLimitsDialog(CBaseHubGame& game, const char* dialog) {
  CHubSession* session = game.GetHubSession();
  if (!session || session->GetGameMode() != GameMode::Real || !CObject(game, dialog)) return false;
  return HasFlashGame(game) || HasReelSettings(CEngine(game));
}

CSlotLimits* CBaseHubGame::GetSlotLimits() {
  return state_->balances.slot_limits.get();
}

CUKAutoplay* CBaseHubGame::GetUKAutoplay() {
  return state_->balances.uk_autoplay.get();
}

bool CBaseHubGame::CanBet(std::int64_t change) {
  CSlotLimits* limits = GetSlotLimits();
  return !limits || limits->CanBet(change);
}

void CBaseHubGame::ShowSlotLimitsDialog() {
  if (CSlotLimits* limits = GetSlotLimits()) limits->RequestSettingsDialog();
}

bool CBaseHubGame::OnServerText(const std::string& dialog_id, const std::string& text) {
  CSlotLimits* limits = GetSlotLimits();
  return limits && limits->OnServerMessage(dialog_id, text);
}

void CBaseHubGame::OnSlotLimitsSet() {
  if (CFlashMiniGame* movie = GetFlashMiniGame()) movie->CallSlotLimitsSet();
  const std::unique_ptr<CGSPacketIn> packet = std::move(state_->play.held_packet);
  if (packet && !HasLeft()) OnGamePacket(*packet);
}

void CBaseHubGame::OnSlotLimitsInfo(const std::string& timer, const std::string& session_balance,
                                    const std::string& total_bets, const std::string& total_wins) {
  CFlashMiniGame* movie = GetFlashMiniGame();
  if (movie) movie->CallSlotLimitsUpdateInfo(timer, session_balance, total_bets, total_wins);
}

void CBaseHubGame::OnAutoplayLimitsSet() {
  CFlashMiniGame* movie = GetFlashMiniGame();
  if (!movie || !GetUKAutoplay()) return;
  const AutoplayLimits& limits = GetUKAutoplay()->limits();
  movie->CallSetSlotAutoplayLimits(limits.loss, limits.single_win, limits.stop_on_jackpot);
}

void CBaseHubGame::OnAutoplayLimitsExit() {
  if (CFlashMiniGame* movie = GetFlashMiniGame()) movie->CallExitSlotAutoplayLimitsDlg();
}

}  // namespace vendrel
