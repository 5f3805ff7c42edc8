// The rules of the slot limits: which stakes pass, what is booked, and what the passing of time leads to.

#include "features/slot_limits/slot_limits.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>
#include <utility>

#include "core/client_log.h"
#include "core/numbers.h"
#include "game/hub/hub_game.h"
#include "game/hub/slot_game.h"
#include "game/routing.h"
#include "host/engine_handle.h"
#include "host/object.h"

namespace vendrel {
namespace {

constexpr std::uint32_t kMsPerSecond = 1000;
constexpr int kLastMinuteSeconds = 60;
/// The player is warned when no more than this part of the loss limit is left: a fifth.
constexpr int kLowLossDivisor = 5;
/// Room for the digits of any 64-bit number, with its sign.
constexpr std::size_t kInt64Digits = 20;

std::string_view Digits(std::int64_t value, std::array<char, kInt64Digits>& room) {
  const auto [end, ignored] = std::to_chars(room.data(), room.data() + room.size(), value);
  return {room.data(), static_cast<std::size_t>(end - room.data())};
}

}  // namespace

std::unique_ptr<CSlotLimits> CSlotLimits::Create(CBaseHubGame& game) {
  if (!NeedsLimitsDialog(game, kSlotLimitsDialog)) return nullptr;
  return std::unique_ptr<CSlotLimits>(new CSlotLimits(game));
}

CSlotLimits::CSlotLimits(CBaseHubGame& game) : game_(game), texts_(&game, "the slot limits' figures") {}

int CSlotLimits::OnObjectEvent(const IGraphObject* source, Event event, const IQMVar& param) {
  static constexpr Route<CSlotLimits> kRoutes[] = {
      {Event::Timer, kRootName, &CSlotLimits::OnTimer},
      {Event::Click, "button_slotlimitations_ok", &CSlotLimits::SubmitSettings},
      {Event::Click, "slotlimitations_period_restriction_enable", &CSlotLimits::OnPeriodRestrictionToggle},
      {Event::Click, "text_slotlimitations_message_url", &CSlotLimits::OnMessageLinkClick},
      {Event::Click, "button_slotlimitations_message_ok_close_game", &CSlotLimits::OnCloseGameButton},
      {Event::Click, "button_slotlimitations_message_ok_close_dialog", &CSlotLimits::OnCloseMessageButton},
      {Event::Click, "button_slotlimitations_message_continue_close_dialog", &CSlotLimits::OnCloseMessageButton},
      {Event::Click, "button_slotlimitations_message_ok_close_dialog_center", &CSlotLimits::OnCloseMessageButton},
      {Event::Click, "button_slotlimitations_message_leave_close_game", &CSlotLimits::OnLeaveGameButton},
      {Event::Click, "button_slotlimitations_cancel", &CSlotLimits::OnLeaveGameButton},
      {Event::Click, "button_slotlimitations_selfexclusion_apply", &CSlotLimits::OnSelfExclusionApply},
      {Event::Click, "button_slotlimitations_selfexclusion_cancel", &CSlotLimits::OnSelfExclusionCancel},
      {Event::Click, "button_slotlimitations_selfexclusion_enable", &CSlotLimits::OnSelfExclusionToggle},
      // Either answer only closes the question: it is the dialog's check that chooses the self-exclusion.
      {Event::Click, "button_slotlimitations_selfexclusion_yes", &CSlotLimits::OnCloseMessageButton},
      {Event::Click, "button_slotlimitations_selfexclusion_no", &CSlotLimits::OnCloseMessageButton},
  };
  return RouteEvent(game_, *this, kRoutes, source, event, param).value_or(kNotHandled);
}

std::int64_t CSlotLimits::Countdown::SecondsLeft(EngineTime now) const {
  return std::max<std::int64_t>(seconds - ElapsedMs(now, start) / kMsPerSecond, 0);
}

EngineTime CSlotLimits::Now() const {
  return CEngine(game_).GetTime();
}

// A stake may arrive between the end of the time and the tick that notices it.
bool CSlotLimits::IsTimeUp() const {
  return time_.up || (time_.clock.IsRunning() && time_.clock.SecondsLeft(Now()) == 0);
}

bool CSlotLimits::IsBlocked() const {
  return loss_.used_up || IsTimeUp() || notice_.due;
}

bool CSlotLimits::CanBet(std::int64_t change) {
  if (IsTimeUp()) {
    game_.OnBetRefused();
    return false;
  }
  const std::int64_t left_after = SaturatingAdd(SaturatingAdd(loss_.pending, loss_.remaining), change);
  if (IsBeyondLossLimit(change, left_after)) {
    game_.OnBetRefused();
    ShowMessage(SlotLimitMessage::StakeTooHigh);
    return false;
  }
  if (WarnOfLowLoss(left_after)) return false;
  if (message_.kind == SlotLimitMessage::LastMinute || loss_.used_up) {
    game_.OnBetRefused();
    return false;
  }
  return true;
}

bool CSlotLimits::CheckStake(std::int64_t stake) {
  if (IsTimeUp()) return false;
  const std::int64_t left_after = SaturatingSubtract(loss_.remaining, stake);
  if (IsBeyondLossLimit(SaturatingSubtract(0, stake), left_after)) {
    ShowMessage(SlotLimitMessage::StakeTooHigh);
    return false;
  }
  return !WarnOfLowLoss(left_after);
}

// A win that comes before the limits are set must not pay for a stake.
bool CSlotLimits::IsBeyondLossLimit(std::int64_t change, std::int64_t left_after) const {
  return left_after < 0 || (change < 0 && !limits_set_);
}

bool CSlotLimits::WarnOfLowLoss(std::int64_t left_after) {
  if (loss_.warned || loss_.limit == 0 || left_after > loss_.limit / kLowLossDivisor) return false;
  loss_.warned = true;
  game_.OnBetRefused();
  ShowMessage(SlotLimitMessage::LowLoss);
  return true;
}

// The whole booking is worked out on a copy and stored at once, as nothing of it can fail; the texts, which can, come
// after, and neither they nor the log line can take the booking or the movie's answer with them.
void CSlotLimits::AddRoundResult(std::int64_t amount, bool counted_as_bet) {
  Loss booked = loss_;
  std::int64_t ignored = 0;
  if (amount > 0 && counted_as_bet) {
    ignored = BookHandBack(booked, amount);
  } else if (amount < 0 || counted_as_bet) {
    BookStake(booked, amount);
  } else {
    SetLossRemaining(booked, SaturatingAdd(booked.remaining, amount));
  }
  loss_ = booked;
  UpdateTexts();
  if (ignored > 0) {
    std::array<char, kInt64Digits> ignored_digits{};
    std::array<char, kInt64Digits> amount_digits{};
    CClientLog(&game_).WriteWithoutAllocating(kLogLevelInfo,
                                              {{"Slot limits: ", true},
                                               {Digits(ignored, ignored_digits), true},
                                               {" of a stake of ", true},
                                               {Digits(amount, amount_digits), true},
                                               {" handed back is more than was staked, and is ignored", true}});
  }
}

void CSlotLimits::BookStake(Loss& loss, std::int64_t stake) const {
  const std::int64_t before = loss.remaining;
  loss.bets_total = SaturatingAdd(loss.bets_total, stake);
  SetLossRemaining(loss, SaturatingAdd(before, stake));
  loss.taken_by_stakes = SaturatingAdd(loss.taken_by_stakes, before - loss.remaining);
}

// The amounts come from outside. What was never staked, or never counted against the limit, cannot be handed back:
// else a movie could lift the limit that protects the player.
std::int64_t CSlotLimits::BookHandBack(Loss& loss, std::int64_t amount) const {
  const std::int64_t counted = std::min(amount, SaturatingSubtract(0, loss.bets_total));
  const std::int64_t returned = std::min(counted, loss.taken_by_stakes);
  loss.bets_total += counted;
  loss.taken_by_stakes -= returned;
  SetLossRemaining(loss, SaturatingAdd(loss.remaining, returned));
  return amount - counted;
}

void CSlotLimits::AddPending(std::int64_t amount) {
  loss_.pending = SaturatingAdd(loss_.pending, amount);
}

CSlotLimits::Bookings CSlotLimits::SaveBookings() const {
  return {.loss = loss_};
}

void CSlotLimits::RestoreBookings(const Bookings& saved) noexcept {
  loss_ = saved.loss;
  try {
    UpdateTexts();
  } catch (...) {  // NOLINT(bugprone-empty-catch): the texts stay due for the next tick.
  }
}

void CSlotLimits::SettlePending() {
  AddRoundResult(std::exchange(loss_.pending, 0), /*counted_as_bet=*/true);
}

void CSlotLimits::SetLossRemaining(Loss& loss, std::int64_t value) const {
  loss.remaining = std::max<std::int64_t>(value, 0);
  loss.used_up = limits_set_ && loss.remaining == 0;
}

std::int64_t CSlotLimits::GetTotalBets() const {
  return SaturatingSubtract(0, loss_.bets_total);
}

std::int64_t CSlotLimits::GetTotalWins() const {
  return SaturatingSubtract(loss_.remaining - loss_.limit, loss_.bets_total);
}

bool CSlotLimits::MayInterrupt() const {
  return game_.IsIdle() && game_.AllowsSlotLimitsCheck();
}

int CSlotLimits::OnTimer(const IGraphObject*, const IQMVar&) {
  texts_.TellIfDue([this] { DrawTexts(); });
  if (loss_.used_up && MayInterrupt()) {
    ReportLossUsedUp();
    return kNotHandled;
  }
  RunSessionClock();
  if (time_.message_due && MayInterrupt()) {
    // The self-exclusion is asked for first, and the next tick asks again when that fails.
    SendSelfExclusion();
    time_.message_due = false;
    ShowMessage(SlotLimitMessage::TimeUp);
    return kNotHandled;
  }
  RunNoticeClock();
  ShowWaitingMessages();
  return kNotHandled;
}

// The self-exclusion is asked for before the limit counts as reported, so that the next tick asks again when that
// fails; the message only tells the player.
void CSlotLimits::ReportLossUsedUp() {
  if (game_.SuppressesLossLimitMessage()) {
    loss_.used_up = false;
    return;
  }
  game_.OnBetRefused();
  SendSelfExclusion();
  loss_.used_up = false;
  ShowMessage(SlotLimitMessage::LossUsedUp);
}

void CSlotLimits::RunSessionClock() {
  if (!time_.clock.IsRunning()) return;
  time_.seconds_left = time_.clock.SecondsLeft(Now());
  const bool expired = time_.seconds_left == 0;
  if (expired) {
    time_.clock.seconds = 0;
    time_.up = true;
    time_.message_due = true;
  }
  UpdateTexts();
  if (expired) game_.OnBetRefused();
}

void CSlotLimits::RunNoticeClock() {
  if (!notice_.interval.IsRunning()) return;
  const EngineTime now = Now();
  if (notice_.interval.SecondsLeft(now) > 0) return;
  notice_.interval.start = now;
  notice_.due = true;
  game_.OnBetRefused();
}

void CSlotLimits::ShowWaitingMessages() {
  // Asked before the warning below opens the window: a notice that falls due in the same tick replaces that warning.
  const bool notice_has_room = notice_.due && !CObject(game_, kSlotLimitsMessageWindow).IsVisible();
  if (time_.clock.IsRunning() && time_.seconds_left < kLastMinuteSeconds && !time_.warned) {
    time_.warned = true;
    ShowMessage(SlotLimitMessage::LastMinute);
  }
  if (notice_has_room && MayInterrupt()) {
    notice_.due = false;
    ShowMessage(SlotLimitMessage::GamblingNotice);
  }
  if (saved_message_.kind != SlotLimitMessage::None && message_.kind == SlotLimitMessage::None) {
    const Message saved = std::exchange(saved_message_, {});
    ShowMessage(saved.kind, saved.text);
  }
}

}  // namespace vendrel
