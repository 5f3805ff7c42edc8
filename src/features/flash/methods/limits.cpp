// The movie's methods for the slot limits, the autoplay limits and the jackpot tickers.

#include <cstdint>

#include "comm/hub_session.h"
#include "core/hub_lock.h"
#include "core/strings.h"
#include "features/flash/flash_method.h"
#include "features/flash/flash_mini_game.h"
#include "features/slot_limits/slot_limits.h"
#include "features/uk_autoplay/uk_autoplay.h"
#include "game/hub/hub_game.h"

namespace vendrel {
namespace {

void ShowSlotLimitsDialog(FlashCall& call) {
  if (CSlotLimits* limits = call.game.GetSlotLimits()) limits->RequestSettingsDialog();
}

/// (stake): whether it may start, in which case it is booked. A negative stake is one that is handed back, and that is
/// booked even while betting is blocked; the slot limits count no more of it than was staked.
void SlotLimitCanBet(FlashCall& call) {
  CSlotLimits* limits = call.game.GetSlotLimits();
  if (!limits) return;
  const std::int64_t stake = call.Amount(0);
  const bool blocked = limits->IsBlocked();
  const bool accepted = !blocked && limits->CheckStake(stake);
  // The answer tells the movie of the booking, so it is ready before the booking.
  call.answer = accepted;
  if (accepted || (blocked && stake < 0)) limits->AddRoundResult(SaturatingSubtract(0, stake), /*counted_as_bet=*/true);
}

/// (unused, win)
void IsWinningRound(FlashCall& call) {
  CSlotLimits* limits = call.game.GetSlotLimits();
  const std::int64_t win = call.Amount(1);
  if (limits && win > 0) limits->AddRoundResult(win, /*counted_as_bet=*/false);
}

/// Whether betting is open.
void GetSlotsLimitsStatus(FlashCall& call) {
  if (const CSlotLimits* limits = call.game.GetSlotLimits()) {
    call.answer = limits->AreLimitsSet() && !limits->IsBlocked();
  }
}

/// (text)
void ShowSlotLimitNotification(FlashCall& call) {
  if (CSlotLimits* limits = call.game.GetSlotLimits()) limits->ShowMessage(SlotLimitMessage::Text, call.Text(0));
}

/// (above 0 for a game with a jackpot)
void ShowSlotAutoplayLimits(FlashCall& call) {
  CUKAutoplay* autoplay = call.game.GetUKAutoplay();
  if (!autoplay) return;
  if (call.Int(0) > 0) call.game.GetSharedData().SetBool(kGameIsProgressiveFlag, true);
  autoplay->ShowLimitsDialog();
}

/// One instance of a jackpot.
struct Ticker {
  std::string key;
  std::int64_t instance = 0;
};

/// Every ticker method has "key|instance" as its first argument.
Ticker TickerOf(const FlashCall& call) {
  const CVector parts(call.Text(0));
  return {parts.empty() ? std::string() : parts[0], parts.size() > 1 ? StringToInt64(parts[1]) : 0};
}

/// (key)
void ListenTicker(FlashCall& call) {
  call.mini_game.jackpots().Listen(call.Text(0));
  call.game.GetSharedData().SetBool(kGameIsProgressiveFlag, true);
}

/// (ticker, value)
void UpdateTicker(FlashCall& call) {
  const Ticker ticker = TickerOf(call);
  call.mini_game.jackpots().UpdateTicker(ticker.key, ticker.instance, call.Int64(1));
}

/// (ticker, bet)
void SetTickerBet(FlashCall& call) {
  const std::string key = TickerOf(call).key;
  CHubSession& session = call.game.GetSession();
  SetSessionCustom(session, kCalculableJackpotPrefix + key, call.Text(1));
  CHubHandle* hub = call.game.GetHubServices();
  const CHubLock lock(hub);
  if (hub) hub->SetJackpotBet(session.GetSessionId(), key.c_str(), call.Int64(1));
}

/// (ticker): the largest bet that counts for its jackpot.
void GetTickerMaxBet(FlashCall& call) {
  CHubHandle* hub = call.game.GetHubServices();
  const CHubLock lock(hub);
  if (hub) call.answer = hub->GetJackpotMaxBet(TickerOf(call).key.c_str());
}

/// (ticker)
void LockTicker(FlashCall& call) {
  const Ticker ticker = TickerOf(call);
  call.mini_game.jackpots().LockTicker(ticker.key, ticker.instance);
}

/// (ticker)
void UnlockTicker(FlashCall& call) {
  const Ticker ticker = TickerOf(call);
  call.mini_game.jackpots().UnlockTicker(ticker.key, ticker.instance);
}

constexpr FlashMethod kMethods[] = {
    {"dlShowSlotLimitsDialog", ShowSlotLimitsDialog},
    {"dlSlotLimitCanBet", SlotLimitCanBet},
    {"dlIsWinningRound", IsWinningRound},
    {"dlGetSlotsLimitsStatus", GetSlotsLimitsStatus},
    {"dlSlotLimit60MinNotification", ShowSlotLimitNotification},
    {"dlShowSlotAutoplayLimits", ShowSlotAutoplayLimits},
    {"dlListenTicker", ListenTicker},
    {"dlUpdateTicker", UpdateTicker},
    {"dlSetTickerBet", SetTickerBet},
    {"dlGetTickerMaxBet", GetTickerMaxBet},
    {"dlLockTicker", LockTicker},
    {"dlUnlockTicker", UnlockTicker},
};

}  // namespace

FlashMethods LimitMethods() {
  return kMethods;
}

}  // namespace vendrel
