#include "game/balance/reserve_balance.h"

#include <algorithm>
#include <optional>

namespace vendrel {
namespace {

constexpr char kReservedPart[] = "(reserved)";

/// The part of a reserve that has really left the inner balance.
std::int64_t Held(std::int64_t reserve) {
  return std::max<std::int64_t>(reserve, 0);
}

}  // namespace

CReserveBalance::~CReserveBalance() {
  CReserveBalance::Release();
}

// The inner balance first, as only it may fail.
void CReserveBalance::Freeze(bool on) {
  inner().Freeze(on);
  frozen_ = on;
  frozen_reserve_ = on ? reserve_ : 0;
}

bool CReserveBalance::Reserve(std::int64_t amount, bool force) {
  // Ending the round negates the reserve, so that must fit too.
  const std::optional<std::int64_t> reserve = CheckedAdd(reserve_, amount);
  if (!reserve || !CheckedSubtract(0, *reserve)) return false;

  const std::int64_t take = Held(*reserve) - Held(reserve_);
  if (take > 0 && !force) {
    // A real-money balance keeps reporting the server's figure, from which nothing held has been deducted yet.
    const std::int64_t needed = inner().IsRealMoney() ? Held(*reserve) : take;
    if (needed > inner().GetBalance()) return false;
  }
  if (take < 0) inner().Add(-take);
  if (take > 0) inner().Subtract(take);
  AdjustReserve(amount);
  active_ = true;
  return true;
}

void CReserveBalance::Settle() {
  EndRound(SaturatingSubtract(0, reserve_));
}

void CReserveBalance::Release() {
  EndRound(reserve_);
}

void CReserveBalance::EndRound(std::int64_t payment) {
  if (!active_) return;
  if (payment > 0) inner().Add(payment);
  AdjustReserve(SaturatingSubtract(0, reserve_));
  active_ = false;
}

void CReserveBalance::Reset() {
  reserve_ = 0;
  active_ = false;
  Freeze(false);
}

void CReserveBalance::AdjustReserve(std::int64_t delta) {
  inner().AddSubBalance(kReservedPart, delta);
  reserve_ = SaturatingAdd(reserve_, delta);
}

void CReserveBalance::AddToFrozenReserve(std::int64_t amount) {
  frozen_reserve_ = SaturatingAdd(frozen_reserve_, amount);
}

}  // namespace vendrel
