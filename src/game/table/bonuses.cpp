// Free spins, the fun bonus, and the choice between them and real money.

#include <optional>
#include <string_view>

#include "comm/hub.h"
#include "comm/hub_session.h"
#include "comm/openapi/messages/balance.h"
#include "comm/openapi/messages/bonus.h"
#include "comm/openapi/messages/limits.h"
#include "comm/openapi/platform.h"
#include "game/base/object_helpers.h"
#include "game/hub/hub_game.h"
#include "game/table/table_balance.h"
#include "host/object_group.h"
#include "host/object_tree.h"

namespace vendrel {
namespace {

constexpr char kChoiceWindow[] = "window_bringmoney_choose_mode";
constexpr char kFunButton[] = "button_bringmoney_fun";
constexpr char kSpinsButton[] = "button_bringmoney_fs";
constexpr char kFunAndSpinsButton[] = "button_bringmoney_fun_fs";

MoneyMode ModeFor(bool fun_bonus) {
  return fun_bonus ? MoneyMode::FunBonus : MoneyMode::Real;
}

/// Leaves the one button that names what the player has.
void ShowBonusButton(IHostOwner& owner, bool has_fun_bonus, bool has_spins) {
  for (const char* button : {kFunButton, kSpinsButton, kFunAndSpinsButton}) CObject(owner, button).SetVisible(false);
  const char* with_spins = has_fun_bonus ? kFunAndSpinsButton : kSpinsButton;
  CObject(owner, has_spins ? with_spins : kFunButton).SetVisible(true);
}

}  // namespace

void CTableBalance::RequestBonuses() {
  openapi::GetBonusesByContextRequest request;
  request.SetWindowId(game_.GetSession().GetSessionId());
  game_.GetPlatform().Send(request);
}

// The response is read in full first; the spins, whose request may fail, are booked before the fun bonus, which
// cannot fail.
void CTableBalance::OnBonusesByContext(openapi::IIncoming& incoming) {
  const auto* response = dynamic_cast<const openapi::GetBonusesByContextResponse*>(&incoming.GetMessage());
  if (!response || !response->HasBalances()) return;

  std::int64_t fun_bonus = 0;
  bool has_fun_bonus = false;
  std::optional<int> spins;  // The first grant; later ones only say that there are spins.
  for (const openapi::BalanceData& entry : response->GetBalances()) {
    if (const auto* bonus = dynamic_cast<const openapi::FunBonusBalanceData*>(&entry)) {
      fun_bonus = openapi::BigDecimalToCents(bonus->GetAmount());
      if (fun_bonus > 0) has_fun_bonus = true;
    }
    if (const auto* grant = dynamic_cast<const openapi::FreespinBalanceData*>(&entry);
        grant && grant->GetAmount() > 0 && !spins) {
      spins = grant->GetAmount();
    }
  }
  if (spins && funds_.spins_available == 0) OnTableFreeSpins(*spins);
  funds_.fun_bonus = fun_bonus;
  DecideMoneyMode(has_fun_bonus, spins.has_value());
}

void CTableBalance::OnTableFreeSpins(int count) {
  if (funds_.spins_available == 0) RequestFreeSpinConfiguration();
  funds_.spins_available = funds_.spins_granted = count;
}

void CTableBalance::RequestFreeSpinConfiguration() {
  openapi::GetFreeSpinConfigurationRequest request;
  request.SetGameCode(game_.GetSession().GetModuleCode());
  game_.GetPlatform().Send(request, [this](openapi::IIncoming& reply) { OnFreeSpinConfiguration(reply); });
}

void CTableBalance::OnFreeSpinConfiguration(openapi::IIncoming& incoming) {
  const auto* spin = dynamic_cast<const openapi::GetFreeSpinConfigurationResponse*>(&incoming.GetMessage());
  if (!spin) {
    // Spins of unknown value cannot be counted against the limit.
    funds_.spins_available = funds_.spins_granted = 0;
    return;
  }
  const std::int64_t coins = std::int64_t{spin->GetCoinsPerLine()} * spin->GetFreeSpinLinesNumber();
  funds_.spin_cost = SaturatingMultiply(openapi::BigDecimalToCents(spin->GetCoinSize()), coins);
}

void CTableBalance::DecideMoneyMode(bool has_fun_bonus, bool has_spins) {
  const std::string stored = game_.GetSession().GetCustom(kBalanceModeKey);
  if (!ask_on_first_data_) {
    ChooseMoneyMode(ModeFor(stored == kBalanceModeFunBonus));
    return;
  }

  const bool enabled = HasFunBonus(game_.GetHubServices(), &game_.GetSession());
  ShowBonusButton(game_, has_fun_bonus, has_spins);
  if (!stored.empty()) {
    funds_.mode = ModeFor(StringToInt(stored) == static_cast<int>(MoneyMode::FunBonus));
    ApplyMoneyMode();
  } else if (enabled && (has_fun_bonus || has_spins)) {
    CObject(game_, kChoiceWindow).SetVisible(true);
  } else {
    ChooseMoneyMode(MoneyMode::Real);
  }
}

int CTableBalance::OnMoneyModeButton(const IGraphObject* source, const IQMVar& /*param*/) {
  if (!source) return kNotHandled;
  const std::string name(NameOf(game_, source));
  game_.PlayClickSound();
  CObject(game_, kChoiceWindow).SetVisible(false);

  if (name == "button_bringmoney_choose_mode_close") {
    MarkForcedShutdown(game_.GetSession());
    game_.LeaveToExitModule();
  } else {
    ChooseMoneyMode(ModeFor(name == kFunButton || name == kSpinsButton || name == kFunAndSpinsButton));
  }
  return kHandled;
}

// Stored with the session first, as only that may fail.
void CTableBalance::ChooseMoneyMode(MoneyMode mode) {
  SetSessionCustom(game_.GetSession(), kBalanceModeKey, FormatInt64(static_cast<int>(mode)));
  funds_.mode = mode;
  ApplyMoneyMode();
}

void CTableBalance::ApplyMoneyMode() {
  const bool fun_bonus = funds_.mode == MoneyMode::FunBonus;
  if (fun_bonus) player_balance_.SetBalanceName(kFunBonusBalanceName);
  CObjects(game_, "showon_funbonus_used").SetVisible(fun_bonus);
  CObjects(game_, "showon_funbonus_notused").SetVisible(!fun_bonus);
  if (movie_) {
    CQMVar result;
    CallFlashFunction(movie_, "flMoneyModeSet", VarList({fun_bonus ? "fun_bonus_session" : "real_money_session"}),
                      result);
  } else {
    game_.GetPlatform().ResendInitGameEngine();
  }
}

}  // namespace vendrel
