// The movie's methods for the balance, stakes and bet limits. Amounts are in minor units and come unchecked.

#include <cstddef>
#include <cstdint>
#include <deque>

#include "comm/hub_session.h"
#include "features/flash/flash_method.h"
#include "features/flash/flash_state.h"
#include "game/balance/reserve_balance.h"
#include "game/hub/hub_game.h"
#include "host/engine_handle.h"

namespace vendrel {
namespace {

/// A movie has room for so many chips.
constexpr std::size_t kMaxCoinSizes = 7;

CReserveBalance& BalanceOf(const FlashCall& call) {
  return *call.game.GetGameBalance();
}

/// (stake): whether the balance covered it, and it is now reserved.
void Bet(FlashCall& call) {
  call.answer = BalanceOf(call).Reserve(call.Amount(0), /*force=*/false);
}

/// (signed amount): the new balance, or the empty text for a debit that the balance does not cover.
void ChangeBalance(FlashCall& call) {
  CReserveBalance& balance = BalanceOf(call);
  const std::int64_t amount = call.Amount(0);
  const std::int64_t before = balance.GetBalance();
  if (amount < 0 && SaturatingAdd(before, amount) < 0) {
    call.answer = "";
    return;
  }
  balance.Add(amount);
  const std::int64_t after = balance.GetBalance();
  // The movie knows of its own change, so the next turn need not tell it.
  std::int64_t& told = call.state.pushed.balance;
  if (after == SaturatingAdd(told, amount)) told = after;
  call.answer = after;
}

void GetBalance(FlashCall& call) {
  call.answer = BalanceOf(call).GetBalance();
}

/// (1 to freeze the balance)
void LockBalance(FlashCall& call) {
  BalanceOf(call).Freeze(call.Int(0) == 1);
}

/// (1 to freeze the balance). Ends the round first.
void Lock(FlashCall& call) {
  BalanceOf(call).Settle();
  LockBalance(call);
}

/// (stake). Turns a reserved stake into a debit.
void Commit(FlashCall& call) {
  const std::int64_t stake = call.Amount(0);
  BalanceOf(call).Reserve(SaturatingSubtract(0, stake), /*force=*/true);
  BalanceOf(call).Subtract(stake);
}

/// (stake). Undoes Commit.
void UnCommit(FlashCall& call) {
  const std::int64_t stake = call.Amount(0);
  BalanceOf(call).Add(stake);
  BalanceOf(call).Reserve(stake, /*force=*/true);
}

/// (the amount to display in place of the balance, or the empty text)
void ShowBalance(FlashCall& call) {
  call.game.SetBalanceDisplayText(call.Text(0));
}

/// The highest of the host's chips that the session's limits allow.
std::deque<std::int64_t> ChooseCoinSizes(CBaseHubGame& game) {
  CHubSession& session = game.GetSession();
  const std::int64_t min_bet = session.GetMinBet();
  const std::int64_t max_bet = session.GetMaxBet();
  const std::string currency_key = "values_" + game.GetCurrency();
  const CEngine engine(game);
  const IQMVar& chips = engine.GetSetting("coinchips");
  const IQMVar& values = chips.FindChild(chips.HasChild(currency_key.c_str()) ? currency_key.c_str() : "values");

  std::deque<std::int64_t> sizes;
  for (int i = 0; i < values.GetChildCount(); ++i) {
    const std::int64_t size = values.FindChildAt(i).GetInt64();
    if (size <= max_bet) sizes.push_back(size);
  }
  while (sizes.size() > kMaxCoinSizes) sizes.pop_front();
  if (game.GetInt64Option("param_disable7chips", 0) == 1) {
    while (sizes.size() > 1 && sizes.front() < min_bet) sizes.pop_front();
  }
  return sizes;
}

/// Joined by commas. The session's own win over the host's.
std::string GetCoinSizes(CBaseHubGame& game) {
  std::string text = game.GetSession().GetCustom("coinsizes");
  if (!text.empty()) return text;
  for (const std::int64_t size : ChooseCoinSizes(game)) text.append(text.empty() ? "" : ",").append(FormatInt64(size));
  return text;
}

void GetLimits(FlashCall& call) {
  CHubSession& session = call.game.GetSession();
  call.answer = VarList({session.GetMinBet(), session.GetMaxBet(), session.GetMinPosBet(), session.GetMaxPosBet(),
                         GetCoinSizes(call.game), session.GetCustom("limits_id")});
}

constexpr FlashMethod kMethods[] = {
    {"dlBet", Bet, FlashStage::Early},
    {"dlChangeBalance", ChangeBalance, FlashStage::Early},
    {"dlGetLimits", GetLimits, FlashStage::Early},
    {"dlGetBalance", GetBalance, FlashStage::Early},
    {"dlLock", Lock},
    {"dlLockBalance", LockBalance},
    {"dlCommit", Commit},
    {"dlUnCommit", UnCommit},
    {"dlShowBalance", ShowBalance},
};

}  // namespace

FlashMethods BalanceMethods() {
  return kMethods;
}

}  // namespace vendrel
