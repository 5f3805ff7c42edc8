// The dialog in which the player sets the slot limits, what the platform is told of them, and the session's figures.

#include <string>

#include "comm/hub_session.h"
#include "comm/openapi/messages/spain.h"
#include "comm/openapi/platform.h"
#include "core/format_text.h"
#include "features/slot_limits/slot_limits.h"
#include "game/balance/reserve_balance.h"
#include "game/base/object_helpers.h"
#include "game/hub/error_codes.h"
#include "game/hub/hub_game.h"
#include "host/object.h"
#include "host/widgets/amount_input.h"

namespace vendrel {
namespace {

constexpr char kSessionTimeBox[] = "slotlimitations_session_timer";
constexpr char kNoticeBox[] = "slotlimitations_gambling_notice";
constexpr char kPeriodBox[] = "slotlimitations_period_restriction";
constexpr char kSelfExclusionBox[] = "slotlimitations_selfexclusion_duration";
constexpr char kSelfExclusionCheck[] = "button_slotlimitations_selfexclusion_enable";

constexpr int kDefaultNoticeItem = 2;
// In cents: 10,000,000, which is 100,000.00.
constexpr std::int64_t kMaxLossLimit = 100'000'00;
constexpr std::int64_t kSecondsPerMinute = 60;
constexpr std::int64_t kSecondsPerHour = 3600;

openapi::TimeInterval Minutes(int minutes) {
  openapi::TimeInterval interval;
  interval.SetValue(minutes);
  interval.SetTimeUnit("MINUTES");
  return interval;
}

bool PlaysForRealMoney(CBaseHubGame& game) {
  return game.GetSession().GetGameMode() == GameMode::Real;
}

// Hours are not wrapped at a day: 3,725 seconds reads 01:02:05 and 90,000 reads 25:00:00.
std::string FormatCountdown(std::int64_t seconds) {
  return FormatText("%02d:%02d:%02d", seconds / kSecondsPerHour, seconds % kSecondsPerHour / kSecondsPerMinute,
                    seconds % kSecondsPerMinute);
}

}  // namespace

// An open message goes first: the pending flag then makes CloseMessage open the dialog.
void CSlotLimits::RequestSettingsDialog() {
  dialog_requested_ = true;
  if (message_.kind == SlotLimitMessage::None) {
    ShowSettingsDialog();
  } else {
    dialog_pending_ = true;
  }
}

// Puts the lists back to their defaults each time, so earlier choices are not shown again; the
// self-exclusion check alone reflects what was stored.
void CSlotLimits::ShowSettingsDialog() {
  SelectComboIndex(kSessionTimeBox, 0);
  SelectComboIndex(kNoticeBox, kDefaultNoticeItem);
  SelectComboIndex(kPeriodBox, 0);
  SelectComboIndex(kSelfExclusionBox, 0);

  // A self-exclusion that was accepted once cannot be taken back.
  const CObject check(game_, kSelfExclusionCheck);
  check.SetEnabled(!self_exclusion_.enabled);
  check.SetChecked(self_exclusion_.enabled);
  CObject(game_, kSlotLimitsDialog).SetVisible(true);
  CObject(game_, kSelfExclusionBox).SetEnabled(self_exclusion_.enabled);
}

void CSlotLimits::SelectComboIndex(const char* name, int index) {
  if (const auto box = CObject(game_, name).GetComboBoxObject()) box->SelectIndex(index);
}

// An absent box gives -1, to tell it from an item whose value is 0.
int CSlotLimits::GetComboValue(const char* name) {
  const auto box = CObject(game_, name).GetComboBoxObject();
  return box ? box->GetValue().GetInt() : -1;
}

// Reads and checks the boxes, stores the limits, then tells the player, the platform and the game,
// in that order. A refused entry returns early, with the dialog still open and the old limits in
// force.
int CSlotLimits::SubmitSettings(const IGraphObject*, const IQMVar&) {
  const int minutes = GetComboValue(kSessionTimeBox);
  if (minutes == 0) {
    game_.ShowErrorMessageText(kErrorNoSessionTime);
    return kHandled;
  }
  const std::optional<std::int64_t> limit = ReadLossLimit();
  if (!limit) return kHandled;

  // All is read before anything is stored, and all is stored before the movie hears of any of it, as it may call back.
  const EngineTime now = Now();
  const int notice_minutes = GetComboValue(kNoticeBox);
  const SelfExclusion self_exclusion{CObject(game_, kSelfExclusionCheck).IsChecked(), GetComboValue(kSelfExclusionBox)};
  // Minutes become seconds, so 30 is stored as 1,800; the notice interval below starts from the
  // same moment.
  time_.clock = {minutes * kSecondsPerMinute, now};
  // Clears what an earlier clock may have left, so that its expiry is not carried over to the new
  // one.
  time_.up = false;
  time_.message_due = false;
  notice_.interval = {notice_minutes * kSecondsPerMinute, now};
  self_exclusion_ = self_exclusion;
  limits_set_ = true;
  loss_.limit = *limit;
  // The stakes before this limit took nothing off it, so handing them back gives it nothing either.
  loss_.taken_by_stakes = 0;
  // The full limit is left at first, so the session balance in DrawTexts, remaining less limit,
  // starts at 0.
  SetLossRemaining(loss_, *limit);
  UpdateTexts();

  CObject(game_, kSlotLimitsDialog).SetVisible(false);
  CObject(game_, "slotlimitations_sessiontimer").SetVisible(true);
  // Reads the stored limit and self-exclusion, so it has to come after they are set.
  SendSessionLimits(minutes);
  game_.OnSlotLimitsSet();
  return kHandled;
}

// An empty result means that the player has already been told why, so the caller shows nothing
// more. The tests run from an unreadable or non-positive amount, through the fixed maximum, to the
// player's own money.
std::optional<std::int64_t> CSlotLimits::ReadLossLimit() {
  const std::string text = CObject(game_, "edit_slotlimitations_losslimit").GetText();
  const ParsedAmount limit = ParseAmountInputWithAnyDecimalMark(game_, text);
  if (!limit.ok || limit.amount <= 0) {
    game_.ShowErrorMessageText(kErrorInvalidAmount);
    return std::nullopt;
  }
  // The maximum itself passes; one cent more does not.
  if (limit.amount > kMaxLossLimit) {
    const std::string maximum = game_.FormatAmount(kMaxLossLimit, AmountStyle::CompactNoCurrencySign);
    game_.ShowMessageBoxText(
        FormatWithTag(game_.GetStringOption("txt_slotlimitations_maxlosslimit"), "amount", maximum));
    return std::nullopt;
  }
  CReserveBalance& balance = *game_.GetGameBalance();
  // Reserved money counts as the player's: with 8,000 cents free and 2,000 reserved, a limit of
  // 10,000 passes. The sum saturates instead of overflowing.
  if (limit.amount > SaturatingAdd(balance.GetBalance(), balance.GetReserved())) {
    game_.ShowErrorMessageText(kErrorLossLimitAboveBalance);
    return std::nullopt;
  }
  return limit.amount;
}

void CSlotLimits::SendSessionLimits(int minutes) {
  // Play without real money sends the platform nothing, though SubmitSettings has stored the
  // limits all the same.
  if (!PlaysForRealMoney(game_)) return;
  openapi::SetSessionLimitsRequest request;
  request.SetDurationLimit(Minutes(minutes));
  SetBigDecimalFromCents(*request.MutableLossLimit(), loss_.limit);
  request.SetWindowId(game_.GetSession().GetSessionId());
  request.SetSelfExclusionLimitEnabled(self_exclusion_.enabled);
  game_.GetPlatform().Send(request);
}

void CSlotLimits::SendSelfExclusion() {
  // Goes by the stored choice, not by the check box, so a tick that was never submitted sends
  // nothing.
  if (!self_exclusion_.enabled || !PlaysForRealMoney(game_)) return;
  openapi::SelfExcludeRequest request;
  request.SetSelfExclusionPeriod(Minutes(self_exclusion_.minutes));
  game_.GetPlatform().Send(request);
}

int CSlotLimits::OnPeriodRestrictionToggle(const IGraphObject*, const IQMVar&) {
  const bool checked = CObject(game_, "slotlimitations_period_restriction_enable").IsChecked();
  SetDimmed(CObject(game_, "slotlimitations_period_restriction_text"), !checked);
  CObject(game_, kPeriodBox).SetEnabled(checked);
  return kNotHandled;
}

int CSlotLimits::OnSelfExclusionToggle(const IGraphObject*, const IQMVar&) {
  // The period can be chosen just while the check is on; ShowSettingsDialog sets the same pairing
  // when it opens the dialog.
  CObject(game_, kSelfExclusionBox).SetEnabled(CObject(game_, kSelfExclusionCheck).IsChecked());
  return kNotHandled;
}

int CSlotLimits::OnSelfExclusionApply(const IGraphObject*, const IQMVar&) {
  ShowMessage(SlotLimitMessage::ConfirmSelfExclusion);
  return kNotHandled;
}

int CSlotLimits::OnSelfExclusionCancel(const IGraphObject*, const IQMVar&) {
  CObject(game_, "window_slotlimitations_selfexclusion").SetVisible(false);
  return kNotHandled;
}

void CSlotLimits::UpdateTexts() {
  // The callback holds a bare this, so it must not run after this object is gone.
  texts_.Tell([this] { DrawTexts(); });
}

void CSlotLimits::DrawTexts() {
  const std::string timer = FormatCountdown(time_.seconds_left);
  // Negative while the player is losing: with a limit of 5,000 cents and 3,800 left, the balance
  // is -1,200.
  const std::string balance = game_.FormatAmount(loss_.remaining - loss_.limit, AmountStyle::Long);
  const std::string bets = game_.FormatAmount(GetTotalBets(), AmountStyle::Long);
  const std::string wins = game_.FormatAmount(GetTotalWins(), AmountStyle::Long);
  CObject(game_, "text_slotlimitations_timer").SetText(timer);
  CObject(game_, "text_slotlimitations_session_balance").SetText(balance);
  CObject(game_, "text_slotlimitations_total_bets").SetText(bets);
  CObject(game_, "text_slotlimitations_total_wins").SetText(wins);
  // The game gets the very strings drawn above, so the two cannot differ.
  game_.OnSlotLimitsInfo(timer, balance, bets, wins);
}

}  // namespace vendrel
