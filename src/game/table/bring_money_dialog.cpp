// The dialog in which the player chooses what to bring to the table.

#include <algorithm>
#include <new>

#include "core/scoped_flag.h"
#include "game/hub/error_codes.h"
#include "game/hub/hub_game.h"
#include "game/table/bring_money_sliders.h"
#include "game/table/table_balance.h"
#include "host/object_group.h"
#include "host/widgets/amount_input.h"

namespace vendrel {

/// The skin objects of one of the dialog's two windows.
struct BringMoneyLayout {
  const char* window;
  const char* edit;
  const char* money_slider;
  const char* spins_slider;
  const char* spins_text;
};

namespace {

/// For money alone or free spins alone.
constexpr BringMoneyLayout kPlainLayout = {"window_bringmoney_bonus", kBringMoneyEdit, "bringmoney_slider",
                                           "bringmoney_slider_freespins", "text_bringmoney_bring_fs"};
/// For fun-bonus money together with free spins.
constexpr BringMoneyLayout kSpinsLayout = {"window_bringmoney_bonus_fs", kBringMoneyEdit2, "bringmoney_slider2",
                                           "bringmoney_slider_freespins2", "text_bringmoney_bring_fs2"};

/// Shows the one of three objects that stands for what can be brought.
void ShowForFunds(IHostOwner& owner, const TableFunds& funds, const char* real, const char* bonus, const char* spins) {
  CObject(owner, real).SetVisible(funds.mode == MoneyMode::Real);
  CObject(owner, bonus).SetVisible(funds.mode == MoneyMode::FunBonus && funds.spins_available == 0);
  CObject(owner, spins).SetVisible(funds.OffersSpins());
}

void ShowOffer(CBaseGame& game, const TableFunds& funds) {
  if (funds.spins_available > 0) {
    CObjects(game, "text_bringmoney_balance_fs").SetText(FormatSpinCount(game, funds.spins_available));
    CObjects(game, "text_bringmoney_balance_fs_cost")
        .SetText(FormatSpinValue(game, funds.spins_available, funds.spin_cost));
  }
  CObject(game, "bringmoney_showon_bonusused").SetVisible(!funds.OffersSpins());
  CObject(game, "bringmoney_showon_fsused").SetVisible(funds.OffersSpins());
  ShowForFunds(game, funds, "text_bringmoney_bonus_header_real", "text_bringmoney_bonus_header_bonus",
               "text_bringmoney_bonus_header_freespins");
}

}  // namespace

// The player must never send amounts from a dialog that was not shown whole, so OK sends only from one that its
// latest opening drew in full. A drawing that runs out of memory is drawn once more from the start, at once: nothing of
// it is the player's yet, so nothing that the player set is reset, and its unwinding has given back what it held. One
// that runs out again is closed, its sliders with it, and the operation ends through the guard, as the dialog books
// nothing; the player opens it again. OK clicked while it is drawn, from inside a call out, is a click on a dialog not
// yet shown, and does nothing: closing it as half drawn would free its sliders under the drawing.
void CTableBalance::ShowBringMoneyDialog(bool show) {
  const std::int64_t balance = GetDialogBalance();
  const BringMoneyLayout& layout = funds_.OffersSpins() && balance > 0 ? kSpinsLayout : kPlainLayout;
  const bool opens = show && !CObject(game_, layout.window).IsVisible();
  if (opens && !CheckCanBring(balance)) return;

  dialog_whole_ = false;
  const ScopedFlag drawing(drawing_dialog_);
  try {
    DrawBringMoneyDialog(show, opens, layout);
  } catch (const std::bad_alloc&) {
    if (game_.HasLeft()) throw;
    try {
      DrawBringMoneyDialog(show, opens, layout);
    } catch (const std::bad_alloc&) {
      CloseHalfDrawnDialog();
      throw;
    }
  }
  dialog_whole_ = show && !game_.HasLeft();
}

void CTableBalance::CloseHalfDrawnDialog() {
  dialog_whole_ = false;
  money_slider_.reset();
  spins_slider_.reset();
  if (game_.HasLeft()) return;
  for (const BringMoneyLayout* each : {&kPlainLayout, &kSpinsLayout}) CObject(game_, each->window).SetVisible(false);
  EnableDialogButtons(false);
}

void CTableBalance::DrawBringMoneyDialog(bool show, bool opens, const BringMoneyLayout& layout) {
  if (opens) {
    for (const char* edit : {kBringMoneyEdit, kBringMoneyEdit2}) CObject(game_, edit).SetText("");
  }
  ShowForFunds(game_, funds_, "bringmoney_icon_coinstack", "bringmoney_icon_gift", "bringmoney_icon_freespins");
  if (show) {
    ShowOffer(game_, funds_);
    MakeSliders(layout);
    CObject(game_, layout.edit).SetFocus();
  }
  shown_amounts_.reset();
  UpdateTexts();

  for (const BringMoneyLayout* each : {&kPlainLayout, &kSpinsLayout}) {
    CObject(game_, each->window).SetVisible(show && each == &layout);
  }
  EnableDialogButtons(show);
  if (!show) return;
  const auto money = money_slider_;
  const auto spins = spins_slider_;
  money->ResetToDefault();
  spins->ResetToDefault();
}

bool CTableBalance::CheckCanBring(std::int64_t balance) {
  if (funds_.TotalBrought() >= funds_.limit) {
    ShowLimitReached();
    return false;
  }
  if (balance > 0 || funds_.spins_available > 0) return true;
  // A skin without that window gets the dialog all the same.
  return !CObject(game_, "window_askdeposit").SetVisible(true);
}

void CTableBalance::MakeSliders(const BringMoneyLayout& layout) {
  money_slider_ = std::make_shared<CBringMoneySlider>(layout.money_slider, game_, layout.edit);
  spins_slider_ = std::make_shared<CBringMoneySliderFreespins>(layout.spins_slider, game_, layout.spins_text);
}

std::int64_t CTableBalance::GetDialogBalance() {
  if (funds_.mode == MoneyMode::Real) return player_balance_.GetBalance();
  return SaturatingSubtract(funds_.fun_bonus, funds_.money_brought);
}

void CTableBalance::UpdateTexts() {
  const std::int64_t balance = GetDialogBalance();
  const std::int64_t brought = funds_.TotalBrought();
  if (shown_amounts_ != std::pair(balance, brought)) {
    // Made before the amounts count as shown, so that a failure on the way leaves them to be shown again.
    const CObjects balance_texts(game_, "text_bringmoney_balance");
    const CObjects brought_texts(game_, "text_bringmoney_brought");
    const std::string balance_text = game_.FormatAmount(balance, AmountStyle::Long);
    const std::string brought_text = game_.FormatAmount(brought, AmountStyle::Long);
    shown_amounts_.emplace(balance, brought);
    balance_texts.SetText(balance_text);
    brought_texts.SetText(brought_text);
  }

  const auto money = money_slider_;
  const auto spins = spins_slider_;
  if (!money || !spins) return;
  if (funds_.OffersSpins() && player_balance_.GetBalance() > 0) CoupleSliders(*money, *spins);
  money->SetRange(balance, brought, funds_.limit);
  spins->SetRange(funds_.spins_available, brought, funds_.spin_cost, funds_.limit);
}

void CTableBalance::CoupleSliders(CBringMoneySlider& money, CBringMoneySliderFreespins& spins) {
  const std::int64_t room = SaturatingSubtract(funds_.limit, funds_.TotalBrought());
  const auto room_beside = [room](std::int64_t taken) {
    return std::max<std::int64_t>(SaturatingSubtract(room, taken), 0);
  };
  const bool too_much = SaturatingAdd(money.amount(), spins.GetCost()) > room;
  if (spins.TakeMoved()) {
    if (too_much) money.SetAmount(room_beside(spins.GetCost()));
  } else if (money.TakeMoved() && too_much) {
    spins.SetFromMoney(room_beside(money.amount()));
  }
}

void CTableBalance::EnableDialogButtons(bool enabled) {
  for (const char* button : {"button_bringmoney_ok", "button_bringmoney_close"}) {
    CObjects(game_, button).SetEnabled(enabled);
  }
}

void CTableBalance::ShowLimitReached() {
  game_.ShowErrorMessageText(kErrorBringLimit, game_.FormatAmount(funds_.limit));
}

int CTableBalance::OnOpenBringMoney(const IGraphObject* /*source*/, const IQMVar& /*param*/) {
  // A game that runs in this browser has a dialog of its own.
  if (CObject(game_, "tvgames_browser").GetBrowserObject()) return kNotHandled;
  game_.PlayClickSound();
  ShowBringMoneyDialog(true);
  return kHandled;
}

int CTableBalance::OnCloseBringMoney(const IGraphObject* /*source*/, const IQMVar& /*param*/) {
  game_.PlayClickSound();
  ShowBringMoneyDialog(false);
  return kHandled;
}

int CTableBalance::OnBringMoneyOk(const IGraphObject* /*source*/, const IQMVar& /*param*/) {
  if (drawing_dialog_) return kHandled;
  game_.PlayClickSound();
  if (!dialog_whole_) {
    CloseHalfDrawnDialog();
    return kHandled;
  }

  const std::optional<std::int64_t> money = ReadChosenMoney();
  const int spins = ReadChosenSpins();
  if (!money || (*money == 0 && spins == 0)) {
    game_.ShowErrorMessageText(kErrorInvalidAmount);
  } else if (funds_.ExceedsLimit(*money, spins)) {
    ShowLimitReached();
  } else {
    EnableDialogButtons(false);
    RequestTransfer(*money, spins);
  }
  return kHandled;
}

std::optional<std::int64_t> CTableBalance::ReadChosenMoney() {
  const std::int64_t balance = player_balance_.GetBalance();
  if (funds_.OffersSpins() && balance == 0) return 0;

  const BringMoneyLayout& layout = funds_.OffersSpins() && balance > 0 ? kSpinsLayout : kPlainLayout;
  const std::string text = CObject(game_, layout.edit).GetText();
  if (text.empty()) return 0;
  const ParsedAmount typed = ParseAmountInput(game_, text);
  return typed.ok ? std::optional(typed.amount) : std::nullopt;
}

int CTableBalance::ReadChosenSpins() const {
  if (!spins_slider_ || funds_.mode == MoneyMode::Real || funds_.spins_available == 0) return 0;
  return std::max(ClampToInt(spins_slider_->count()), 0);
}

}  // namespace vendrel
