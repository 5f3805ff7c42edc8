#pragma once

#include <cstdint>

#include "game/balance/reserve_balance.h"

// The two balances through which the slot limits follow a game that is no Flash movie. Host thread only.

namespace vendrel {

class CSlotLimits;

/// Tells the slot limits of every change before it passes it on.
class CBalanceSlotLimits final : public CBalanceDecorator {
 public:
  /// Both must outlive this balance.
  CBalanceSlotLimits(IBalance& inner, CSlotLimits& limits) : CBalanceDecorator(inner), limits_(limits) {}

  void Add(std::int64_t delta) override;
  void Subtract(std::int64_t amount) override;

 private:
  friend class CReserveBalanceSlotLimits;

  void Book(std::int64_t delta);
  /// Books the change and has `pass` make it in the balance below, both or neither.
  template <typename Pass>
  void BookAndPass(std::int64_t delta, Pass pass);

  CSlotLimits& limits_;
  bool reserving_ = false;  ///< The change comes from the reserve, and counts only when the round is settled.
};

/// The reserve on top of a CBalanceSlotLimits. A stake counts against the limits when it is settled, and not at all
/// when it is released.
class CReserveBalanceSlotLimits final : public CReserveBalance {
 public:
  /// `inner` must outlive this balance.
  explicit CReserveBalanceSlotLimits(CBalanceSlotLimits& inner) : CReserveBalance(inner), counted_(inner) {}
  ~CReserveBalanceSlotLimits() override;

  bool Reserve(std::int64_t amount, bool force) override;
  void Settle() override;
  void Release() override;

 private:
  CBalanceSlotLimits& counted_;
};

}  // namespace vendrel
