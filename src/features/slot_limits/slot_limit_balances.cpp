#include "features/slot_limits/slot_limit_balances.h"

#include "core/scoped_flag.h"
#include "features/slot_limits/slot_limits.h"

namespace vendrel {

void CBalanceSlotLimits::Add(std::int64_t delta) {
  BookAndPass(delta, [&] { inner().Add(delta); });
}

void CBalanceSlotLimits::Subtract(std::int64_t amount) {
  BookAndPass(SaturatingSubtract(0, amount), [&] { inner().Subtract(amount); });
}

// The change is booked first, as the player sees it, and then made. Both or neither: when booking or making it fails,
// the limits are put back, so that they never count money that did not move.
template <typename Pass>
void CBalanceSlotLimits::BookAndPass(std::int64_t delta, Pass pass) {
  const CSlotLimits::Bookings before = limits_.SaveBookings();
  try {
    Book(delta);
    pass();
  } catch (...) {
    limits_.RestoreBookings(before);
    throw;
  }
}

void CBalanceSlotLimits::Book(std::int64_t delta) {
  if (reserving_) {
    limits_.AddPending(delta);
  } else {
    limits_.AddRoundResult(delta, /*counted_as_bet=*/false);
  }
}

// Left to the base class, the stake that comes back would be booked as a win and shown by a game that is half gone.
CReserveBalanceSlotLimits::~CReserveBalanceSlotLimits() {
  CReserveBalanceSlotLimits::Release();
}

bool CReserveBalanceSlotLimits::Reserve(std::int64_t amount, bool force) {
  const ScopedFlag reserving(counted_.reserving_);
  return CReserveBalance::Reserve(amount, force);
}

void CReserveBalanceSlotLimits::Settle() {
  {
    const ScopedFlag reserving(counted_.reserving_);
    CReserveBalance::Settle();
  }
  counted_.limits_.SettlePending();
}

void CReserveBalanceSlotLimits::Release() {
  const ScopedFlag reserving(counted_.reserving_);
  CReserveBalance::Release();
}

}  // namespace vendrel
