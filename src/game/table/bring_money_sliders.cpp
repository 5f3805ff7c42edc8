/*
 * Keeps two sliders in step with the dialog's widgets: one chooses money and pairs with an edit
 * field, the other chooses a number of free spins and writes it to texts. Moving either runs the
 * base class's SetValue, which rounds the amount and calls ShowAmount here. Typing goes the other
 * way: the event only raises a flag, and the next SetRange reads the field and moves the slider.
 * The ranges come from the session limit less what was already brought, so SetRange has to run
 * before a default is proposed.
 */
#include "game/table/bring_money_sliders.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "core/numbers.h"
#include "core/tags.h"
#include "game/base/base_game.h"
#include "host/object.h"
#include "host/object_content.h"
#include "host/object_tree.h"
#include "host/widgets/amount_input.h"

namespace vendrel {
namespace {

constexpr std::int64_t kDefaultAmount = 500'00;
constexpr int kHundredPercent = 100;

}  // namespace

CBringMoneySlider::CBringMoneySlider(std::string name, CBaseGame& game, std::string edit_name)
    : CSnappingSlider(std::move(name), game), game_(game), edit_name_(std::move(edit_name)) {}

int CBringMoneySlider::OnObjectEvent(const IGraphObject* source, Event event, const IQMVar& param) {
  if (event == Event::TextChanged) {
    const std::string_view name = NameOf(game_, source);
    if (name == kBringMoneyEdit || name == kBringMoneyEdit2) return OnEditChanged();
  }
  return CSnappingSlider::OnObjectEvent(source, event, param);
}

int CBringMoneySlider::OnEditChanged() {
  edit_changed_ = true;
  return kHandled;
}

void CBringMoneySlider::OnRelease() {
  CSnappingSlider::OnRelease();
  CObject(game_, edit_name_).SetFocus();
}

void CBringMoneySlider::SetRange(std::int64_t balance, std::int64_t brought, std::int64_t limit) {
  balance_ = balance;
  brought_ = brought;
  set_maximum_amount(SaturatingSubtract(limit, brought));

  // Each edit is read once, and only after the new maximum is set, since AmountToValue works out
  // the position from it.
  if (!std::exchange(edit_changed_, false)) return;
  const ParsedAmount typed = ParseAmountInput(game_, CObject(game_, edit_name_).GetText());
  // Text that is no amount leaves the slider where it is, and the typed text stays in the field.
  if (!typed.ok || typed.amount == amount()) return;
  from_text_ = true;
  SetAmount(typed.amount);
  from_text_ = false;
}

void CBringMoneySlider::ResetToDefault() {
  std::int64_t proposal = 0;
  if (brought_ == 0) {
    proposal = game_.GetInt64Option("bringmoney_amount", kDefaultAmount);
    // An option of 50000 with a balance of 20000 and room for 70000 proposes 20000. A negative
    // balance counts as 0.
    proposal = std::min({proposal, std::max<std::int64_t>(balance_, 0), maximum_amount()});
  }
  SetAmount(proposal);
}

void CBringMoneySlider::SetAmount(std::int64_t amount) {
  // SetValue shows the rounded amount of the position, so the exact one must be written after it.
  // With a maximum of 100000 over 200 positions, 12345 lands on position 25, which stands for
  // 12500, while the field ends up with 12345.
  SetValue(AmountToValue(amount));
  ShowAmount(amount);
}

void CBringMoneySlider::ShowAmount(std::int64_t amount) {
  // Lowered even when the text is kept, because this amount replaces any edit still waiting to be
  // read.
  edit_changed_ = false;
  if (from_text_) return;
  const CObject edit(game_, edit_name_);
  edit.SetText("");
  if (amount > 0) TypeText(game_.FormatAmount(amount, AmountStyle::Compact), edit.GetEditObject());
}

CBringMoneySliderFreespins::CBringMoneySliderFreespins(std::string name, CBaseGame& game, std::string text_name)
    : CSnappingSlider(std::move(name), game), game_(game), text_name_(std::move(text_name)) {}

std::int64_t CBringMoneySliderFreespins::GetCost() const {
  return SaturatingMultiply(count(), cost_per_spin_);
}

void CBringMoneySliderFreespins::SetRange(std::int64_t available, std::int64_t brought, std::int64_t cost_per_spin,
                                          std::int64_t limit) {
  cost_per_spin_ = cost_per_spin;
  // Returning here keeps the division below from meeting zero.
  if (cost_per_spin <= 0) return;
  const std::int64_t room = std::max<std::int64_t>(SaturatingSubtract(limit, brought), 0);
  // With a limit of 1000 and spins at 100, having brought 650 leaves room for 3 spins. Having
  // brought 950 leaves 50, which still offers 1.
  room_below_one_spin_ = available > 0 && room > 0 && room < cost_per_spin;
  set_maximum_amount(room_below_one_spin_ ? 1 : std::clamp<std::int64_t>(available, 0, room / cost_per_spin));
}

void CBringMoneySliderFreespins::ResetToDefault() {
  const auto percent = static_cast<std::int32_t>(game_.GetInt64Option("bringmoney_freespins_default", kHundredPercent));
  SetCount(SaturatingMultiply(percent, maximum_amount()) / kHundredPercent);
}

void CBringMoneySliderFreespins::SetCount(std::int64_t count) {
  SetValue(AmountToValue(count));
}

void CBringMoneySliderFreespins::SetFromMoney(std::int64_t money) {
  if (cost_per_spin_ <= 0) return;
  // In that case 50 of money at 100 a spin gives 1 spin instead of 0. Otherwise the remainder is
  // dropped, so 250 gives 2.
  const bool round_up = room_below_one_spin_ && money % cost_per_spin_ > 0;
  SetCount(money / cost_per_spin_ + (round_up ? 1 : 0));
}

void CBringMoneySliderFreespins::ShowAmount(std::int64_t count) {
  CObject(game_, text_name_).SetText(FormatSpinCount(game_, count));
  CObject(game_, text_name_ + "_cost").SetText(FormatSpinValue(game_, count, cost_per_spin_));
}

std::string FormatSpinCount(CBaseGame& game, std::int64_t count) {
  return FormatWithTag(game.GetStringOption("txt_freespins", "[spincount]"), "spincount", FormatInt64(count));
}

std::string FormatSpinValue(CBaseGame& game, std::int64_t count, std::int64_t cost_per_spin) {
  return "(" + game.FormatAmount(SaturatingMultiply(count, cost_per_spin), AmountStyle::Compact) + ")";
}

}  // namespace vendrel
