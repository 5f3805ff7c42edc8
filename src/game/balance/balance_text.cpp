/*
 * Writes a balance into skin objects, optionally counting up or down to it with a coin sound.
 * AnimateChange steps through CountTo, then records the amount in shown_ and writes it exactly.
 * Each write takes its text from FormatBalance.
 */
#include "game/balance/balance_text.h"

#include <algorithm>

#include "game/hub/hub_game.h"
#include "os/clock.h"

namespace vendrel {
namespace {

constexpr int kCountStepMs = 100;
constexpr int kLoop = 1;

/// `whole * elapsed / duration`, for `elapsed` below `duration`, without the product that could overflow.
std::int64_t Share(std::int64_t whole, std::int64_t elapsed, std::int64_t duration) {
  // Share(1050, 300, 1000) is 1 * 300 + 50 * 300 / 1000 = 315.
  return whole / duration * elapsed + whole % duration * elapsed / duration;
}

}  // namespace

CText_Balance::CText_Balance(CBaseHubGame& game, const std::string& name)
    : game_(game),
      objects_(game, name, CObjects::kKeepNoEngine),
      currency_format_(CHubFormatAmountStruct(game.GetHubServices(), game.GetCurrency())),
      money_format_(game, "money_format_balance") {}

bool CText_Balance::AnimateChange(std::int64_t amount, int duration_ms) {
  if (objects_.empty()) return false;
  amount = std::max<std::int64_t>(amount, 0);
  // Must come before shown_ is updated, since the count starts from the old value.
  if (duration_ms > 0 && amount != shown_) CountTo(amount, duration_ms);
  shown_ = amount;
  ShowAmount(amount);
  return true;
}

void CText_Balance::CountTo(std::int64_t amount, int duration_ms) const {
  const int sound = game_.PlaySound("coin", kNoSound, kLoop);
  // A duration of 250 gives steps at 0, 100 and 200 ms. The final amount is left to AnimateChange.
  for (std::int64_t elapsed = 0; elapsed < duration_ms; elapsed += kCountStepMs) {
    ShowAmount(shown_ + Share(amount - shown_, elapsed, duration_ms));
    os::Sleep(kCountStepMs);
  }
  const CEngine engine{game_};
  if (engine && sound != kNoSound) engine->StopSound(sound);
}

std::string CText_Balance::FormatBalance(std::int64_t amount) const {
  if (!game_.IsBalanceReceived() || game_.IsBalanceHidden()) return {};
  return money_format_.HasFormat() ? money_format_.FormatAmount(amount)
                                   : currency_format_.FormatAmount(amount, AmountStyle::Long);
}

void CText_Balance::ShowAmount(std::int64_t amount) const {
  objects_.SetText(FormatBalance(amount));
}

}  // namespace vendrel
