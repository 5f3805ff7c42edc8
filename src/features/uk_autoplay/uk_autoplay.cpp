/*
 * Runs the skin dialog in which the player sets a loss limit, an optional single win limit and a
 * jackpot stop. Events enter through OnObjectEvent, whose route table sends clicks and the root's
 * timer to the handlers. Confirm checks the fields, stores the result in limits_ and then tells
 * the game through told_; the timer route repeats a telling that is still due. A refused entry or
 * an exit leaves limits_ as last confirmed.
 */
#include "features/uk_autoplay/uk_autoplay.h"

#include <string>

#include "core/amount_text.h"
#include "core/strings.h"
#include "game/base/object_helpers.h"
#include "game/hub/hub_game.h"
#include "game/hub/slot_game.h"
#include "game/routing.h"
#include "host/object.h"

namespace vendrel {
namespace {

constexpr char kDialog[] = "window_ukautoplay";
constexpr char kLossEdit[] = "edit_ukautoplay_losslimit";
constexpr char kSingleWinEdit[] = "edit_ukautoplay_singlewinlimit";
constexpr char kSingleWinCheck[] = "button_ukautoplay_stop_on_singlewin";
constexpr char kJackpotCheck[] = "button_ukautoplay_stop_on_jackpotwin";

// In minor units: with two decimals this is 999,999,999.00, which is too large for 32 bits.
constexpr std::int64_t kMaxLimit = 999'999'999'00;

void ShowError(CBaseHubGame& game, const std::string& text) {
  game.ShowMessageBox(text, VarMap({{"messageicon", "E"}}));
}

}  // namespace

/// An edit field, and the settings with the texts that refuse its content.
struct CUKAutoplay::AmountField {
  const char* edit;
  const char* invalid_key;
  const char* too_big_key;
};

std::unique_ptr<CUKAutoplay> CUKAutoplay::Create(CBaseHubGame& game, IBalance& inner) {
  if (!NeedsLimitsDialog(game, kDialog)) return nullptr;
  return std::unique_ptr<CUKAutoplay>(new CUKAutoplay(game, inner));
}

CUKAutoplay::CUKAutoplay(CBaseHubGame& game, IBalance& inner)
    : game_(game), told_(&game, "the autoplay limits"), balance_(inner) {}

int CUKAutoplay::OnObjectEvent(const IGraphObject* source, Event event, const IQMVar& param) {
  static constexpr Route<CUKAutoplay> kRoutes[] = {
      {Event::Click, "button_ukautoplay_confirm", &CUKAutoplay::Confirm},
      {Event::Click, "button_ukautoplay_exit", &CUKAutoplay::Exit},
      {Event::Click, kSingleWinCheck, &CUKAutoplay::OnSingleWinCheck},
      {Event::Timer, kRootName, &CUKAutoplay::OnTimer},
  };
  // An event that matches no route counts as not handled, so it stays open to others.
  return RouteEvent(game_, *this, kRoutes, source, event, param).value_or(kNotHandled);
}

void CUKAutoplay::ShowLimitsDialog() {
  CObject(game_, kLossEdit).SetText("");
  CObject(game_, kSingleWinCheck).SetChecked(false);
  // Brings the field in line with the box cleared above, without relying on a click to reach
  // OnSingleWinCheck.
  EnableSingleWinField(false);

  const CObject jackpot_check(game_, kJackpotCheck);
  jackpot_check.SetChecked(false);
  const bool progressive = game_.GetSharedData().GetBool(kGameIsProgressiveFlag);
  // Without a progressive jackpot the box is greyed out. It was cleared first, so Confirm then
  // reads it as unchecked.
  jackpot_check.SetEnabled(progressive);
  SetDimmed(jackpot_check, !progressive);

  CObject(game_, kDialog).SetVisible(true);
}

void CUKAutoplay::EnableSingleWinField(bool enabled) {
  const CObject edit(game_, kSingleWinEdit);
  edit.SetEnabled(enabled);
  if (!enabled) edit.SetText("");
}

int CUKAutoplay::OnSingleWinCheck(const IGraphObject*, const IQMVar&) {
  EnableSingleWinField(CObject(game_, kSingleWinCheck).IsChecked());
  return kNotHandled;
}

std::optional<std::int64_t> CUKAutoplay::ReadAmount(const AmountField& field) {
  // "12,50" and "12.50" reach the parser as the same text, so a comma is a decimal sign here and
  // not a thousands separator.
  const std::string text = ReplaceAll(CObject(game_, field.edit).GetText(), ",", ".");
  const ParsedAmount parsed = ParseAmountText(text, /*prefix=*/"", /*suffix=*/"", /*group_separator=*/"", ".");
  // Zero is refused along with negative amounts, because a stored single win limit of 0 means no
  // limit.
  if (!parsed.ok || parsed.amount <= 0) {
    ShowError(game_, game_.GetStringOption(field.invalid_key));
    return std::nullopt;
  }
  if (parsed.amount > kMaxLimit) {
    const std::string maximum = game_.FormatAmount(kMaxLimit, AmountStyle::CompactNoCurrencySign);
    ShowError(game_, FormatWithTag(game_.GetStringOption(field.too_big_key), "amount", maximum));
    return std::nullopt;
  }
  return parsed.amount;
}

int CUKAutoplay::Confirm(const IGraphObject*, const IQMVar&) {
  static constexpr AmountField kLoss{kLossEdit, "txt_ukautoplay_invalidamount_loss", "txt_ukautoplay_toobig_loss"};
  static constexpr AmountField kSingleWin{kSingleWinEdit, "txt_ukautoplay_invalidamount_singlewin",
                                          "txt_ukautoplay_toobig_singlewin"};
  const std::optional<std::int64_t> loss = ReadAmount(kLoss);
  // The dialog stays open for another try. The loss field is checked first, so one click reports
  // one error at most.
  if (!loss) return kHandled;
  // Starts as an engaged 0, which is what an unchecked box stores. Only a refused entry makes it
  // empty, and that ends the confirmation below.
  std::optional<std::int64_t> single_win = 0;
  if (CObject(game_, kSingleWinCheck).IsChecked()) single_win = ReadAmount(kSingleWin);
  if (!single_win) return kHandled;

  // Stored in one step after both checks and before the telling, so that the game can already read
  // the new limits when it hears of them.
  limits_ = {*loss, *single_win, CObject(game_, kJackpotCheck).IsChecked()};
  told_.Tell([this] { TellLimitsSet(); });
  // The game's own handlers see an accepted confirmation too.
  return kNotHandled;
}

void CUKAutoplay::TellLimitsSet() {
  CObject(game_, kDialog).SetVisible(false);
  game_.OnAutoplayLimitsSet();
}

int CUKAutoplay::OnTimer(const IGraphObject*, const IQMVar&) {
  told_.TellIfDue([this] { TellLimitsSet(); });
  // Left unhandled because the game's own tick runs on the same root timer.
  return kNotHandled;
}

int CUKAutoplay::Exit(const IGraphObject*, const IQMVar&) {
  CObject(game_, kDialog).SetVisible(false);
  game_.OnAutoplayLimitsExit();
  return kNotHandled;
}

}  // namespace vendrel
